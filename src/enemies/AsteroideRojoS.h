/*
 * Selects the 100-health kind, gone after four taps of 25.
 */
#pragma once
// The red asteroid.
#include "enemies/Asteroid.h"

class AsteroideRojoS : public Asteroid {
public:
    AsteroideRojoS() : Asteroid(AsteroidColour::Rojo) {}
};
