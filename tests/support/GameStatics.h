#pragma once
// Puts every process-wide value a combat scene touches back to its
// process-start value, so each test case starts as a fresh run would.
#include "arsenal/HexaCannon.h"
#include "audio/FXManager0.h"
#include "level/DiamondDebrisSpawner.h"
#include "state/CombatFlags.h"
#include "state/Controlador.h"
#include "state/Player.h"

inline void resetGameStatics() {
    Player::resetToProcessStart();
    Controlador::resetToProcessStart();
    CombatFlags::resetToProcessStart();
    DiamondDebrisSpawner::resetCompletionFlags();
    FXManager0::ResetStatics();
    HexaCannon::ResetStatics();
}
