/*
 * Sets the diamond's health and sounds, and replaces the missile kill with damage.
 */
#include "enemies/DiamondScript.h"
#include "platform/core/Object.h"

DiamondScript::DiamondScript() {
    health = kStartingHealth;
    tapSound = kTapSound;
    deathSound = kDeathSound;
    countsInTutorial = true;
}

void DiamondScript::onMissile() {
    health -= kMissileDamage;
    FlashScreen();
}

void DiamondScript::spin(float degrees) {
    kv::Object& o = object();
    // Multiplying on the right applies the turn in the crystal's own frame.
    o.setLocalRotation(o.localRotation() * kv::Quat::axisAngle({0, 1, 0}, degrees));
}
