#pragma once
// The four asteroid kinds differ only in their starting health.
#include "content/TemplateNames.h"

enum class AsteroidColour { Green, Yellow, Orange, Red };

struct AsteroidKind {
    AsteroidColour colour;
    const char* className;    // also the name of the kind's template
    const char* healthField;  // what the kind calls its health
    int startingHealth;
    int tapsToDestroy;

    static const AsteroidKind& of(AsteroidColour c);
};

inline constexpr AsteroidKind kAsteroidKinds[] = {
    {AsteroidColour::Green, templates::GreenAsteroid, "verdeHealth", 25, 1},
    {AsteroidColour::Yellow, templates::YellowAsteroid, "amarilloHealth", 50, 2},
    {AsteroidColour::Orange, templates::OrangeAsteroid, "naranajaHealth", 75, 3},
    {AsteroidColour::Red, templates::RedAsteroid, "rojoHealth", 100, 4},
};

inline const AsteroidKind& AsteroidKind::of(AsteroidColour c) { return kAsteroidKinds[static_cast<int>(c)]; }
