/*
 * Adds one to the player's destroyed count and one to the score.
 */
#include "arsenal/WeaponKill.h"
#include "arsenal/ArsenalTables.h"
#include "state/Controlador.h"
#include "state/Player.h"

void WeaponKill::count() {
    if (ArsenalTables::inTutorial()) return;
    Player::asteroidesDestruidos += 1;
    Controlador::score += 1;
}
