/*
 * Gives both debris sizes their sounds, tutorial counting and spin; the subclass supplies the
 * health.
 */
#include "enemies/Escombro.h"
#include "platform/core/Object.h"

Escombro::Escombro(int startingHealth) {
    health = startingHealth;
    tapSound = kTapSound;
    deathSound = kDeathSound;
    countsInTutorial = true;
}

void Escombro::spin(float degrees) { object().rotateZ(degrees); }
