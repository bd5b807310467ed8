#pragma once
// The red asteroid.
#include "enemies/Asteroid.h"

class RedAsteroid : public Asteroid {
public:
    RedAsteroid() : Asteroid(AsteroidColour::Red) {}
};
