/*
 * Selects the 75-health kind, gone after three taps of 25.
 */
#pragma once
// The orange asteroid.
#include "enemies/Asteroid.h"

class AsteroideNaranjaS : public Asteroid {
public:
    AsteroideNaranjaS() : Asteroid(AsteroidColour::Naranja) {}
};
