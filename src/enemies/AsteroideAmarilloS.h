/*
 * Selects the 50-health kind, gone after two taps of 25.
 */
#pragma once
// The yellow asteroid.
#include "enemies/Asteroid.h"

class AsteroideAmarilloS : public Asteroid {
public:
    AsteroideAmarilloS() : Asteroid(AsteroidColour::Amarillo) {}
};
