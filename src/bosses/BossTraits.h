#pragma once
// What differs between the six bosses in the rules they share: their level
// (world, scene), the sound of a tap, what a missile costs them, how far in
// front of them the purple hit particles are drawn, and whether a tap still
// counts once they are down.
#include "content/World.h"

struct BossTraits {
    int number;               // 1-6
    World world;
    const char* tapSound;
    int missileDamage;
    float hitParticlesNearer;  // world units towards the camera from the impact point
    bool tapsCountWhenDown;

    int scene() const;

    // The row of boss `number` (1-6).
    static const BossTraits& of(int number);
};
