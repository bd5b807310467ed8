/*
 * Passes its colour to Asteroid, which supplies all other behaviour.
 */
#pragma once
// The green asteroid.
#include "enemies/Asteroid.h"

class GreenAsteroid : public Asteroid {
public:
    GreenAsteroid() : Asteroid(AsteroidColour::Green) {}
};
