/*
 * Gives Asteroid its yellow colour and adds no behaviour.
 */
#pragma once
// The yellow asteroid.
#include "enemies/Asteroid.h"

class YellowAsteroid : public Asteroid {
public:
    YellowAsteroid() : Asteroid(AsteroidColour::Yellow) {}
};
