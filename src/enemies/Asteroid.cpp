/*
 * Sets up an asteroid from its kind, flies and spins it each physics step, and makes the moon's
 * touch a weapon kill.
 */
#include "enemies/Asteroid.h"
#include "content/Tags.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

Asteroid::Asteroid(AsteroidColour colour) : kind_(AsteroidKind::of(colour)) {
    health = kind_.startingHealth;
    tapSound = kTapSound;
    deathSound = kDeathSound;
}

void Asteroid::fixedUpdate() {
    const kv::Object* target = wayPoint.get();
    // The way point is looked up every step, so a moving target is followed.
    FlyTowards(target ? target->position() : kv::Vec3{}, speed);
    object().rotateZ(rotationSpeed * static_cast<float>(time().deltaTime));
}

void Asteroid::onContact(kv::Object& other) {
    if (other.tag == tag::RotatingMoon) WeaponKill(pumParticles);
}
