#pragma once
// The four asteroid kinds differ only in their starting health.
#include "content/TemplateNames.h"

enum class AsteroidColour { Verde, Amarillo, Naranja, Rojo };

struct AsteroidKind {
    AsteroidColour colour;
    const char* className;    // also the name of the kind's template
    const char* healthField;  // what the kind calls its health
    int startingHealth;
    int tapsToDestroy;

    static const AsteroidKind& of(AsteroidColour c);
};

inline constexpr AsteroidKind kAsteroidKinds[] = {
    {AsteroidColour::Verde, templates::AsteroideVerdeS, "verdeHealth", 25, 1},
    {AsteroidColour::Amarillo, templates::AsteroideAmarilloS, "amarilloHealth", 50, 2},
    {AsteroidColour::Naranja, templates::AsteroideNaranjaS, "naranajaHealth", 75, 3},
    {AsteroidColour::Rojo, templates::AsteroideRojoS, "rojoHealth", 100, 4},
};

inline const AsteroidKind& AsteroidKind::of(AsteroidColour c) { return kAsteroidKinds[static_cast<int>(c)]; }
