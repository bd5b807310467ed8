/*
 * Gives debris its sounds, its spin and its own death by missile.
 */
#include "enemies/Debris.h"
#include "platform/core/Object.h"

Debris::Debris(int startingHealth) {
    health = startingHealth;
    tapSound = kTapSound;
    deathSound = kDeathSound;
    countsInTutorial = true;
}

void Debris::onMissile() {
    Play(deathSound);
    // Named with its class to bypass BigDebris's override, which would spawn the two pieces.
    Destructible::leaveRemains();
    MissileKill();
}

void Debris::spin(float degrees) { object().rotateZ(degrees); }
