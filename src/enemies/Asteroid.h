#pragma once
// An asteroid: flies straight at its way point (the planet) while it spins,
// and follows the hit convention with the sounds "pum" and "da". Its kills
// are not counted in the tutorial. The moon that circles the planet destroys
// it like the beam does, with the burst in place of the explosion. The four
// kinds (GreenAsteroid ... RedAsteroid) differ only in starting health.
#include <string>
#include "enemies/AsteroidKind.h"
#include "enemies/Destructible.h"

class Asteroid : public Destructible {
public:
    static constexpr const char* kTapSound = "pum";
    static constexpr const char* kDeathSound = "da";

    kv::Ref<kv::Object> wayPoint;  // none: the centre of the screen, where the planet sits
    float speed = 1.f;             // world units per second
    float rotationSpeed = 0.f;     // degrees per second about the screen axis
    std::string pumParticles;      // the burst of a kill by the moon
    // `remains` are the kind's pixels left by a kill by taps.

    const AsteroidKind& kind() const { return kind_; }

    void fixedUpdate() override;
    void update() override { CheckAsteroidDeath(); }
    void CheckAsteroidDeath() { CheckDeath(); }

protected:
    explicit Asteroid(AsteroidColour colour);
    void onContact(kv::Object& other) override;

private:
    const AsteroidKind& kind_;
};
