/*
 * Selects the 25-health kind, gone after one tap of 25.
 */
#pragma once
// The green asteroid.
#include "enemies/Asteroid.h"

class AsteroideVerdeS : public Asteroid {
public:
    AsteroideVerdeS() : Asteroid(AsteroidColour::Verde) {}
};
