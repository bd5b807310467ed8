/*
 * Gives Asteroid its orange colour and adds no behaviour.
 */
#pragma once
// The orange asteroid.
#include "enemies/Asteroid.h"

class OrangeAsteroid : public Asteroid {
public:
    OrangeAsteroid() : Asteroid(AsteroidColour::Orange) {}
};
