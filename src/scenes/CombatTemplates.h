#pragma once
// The templates of the combat scenes: the four asteroid kinds (named after
// their classes) with their remains, and the effects of hits and kills.
#include <string>
#include "enemies/AsteroidKind.h"
#include "platform/core/Math.h"

namespace kv {
class Runtime;
}

class CombatTemplates {
public:
    static constexpr const char* kTapSpark = "TapSpark";
    static constexpr const char* kExplosion = "AsteroidExplosion";   // a beam kill
    static constexpr const char* kMoonBurst = "AsteroidPum";         // a moon kill
    static constexpr const char* kExplosionSound = "ExplosionSound"; // weapon kills
    static constexpr const char* kPlanetImpact = "PlanetImpact";     // an attacker reached the planet
    static constexpr const char* kPlanetExplosion = "EarthExplosion";
    static constexpr const char* kRepairSparkle = "HeeruParticles";

    // The kind's colour in the art.
    static kv::Color colourOf(AsteroidColour c);
    // The pixels a kind leaves when taps destroy it.
    static std::string remainsOf(AsteroidColour c);

    static void registerAll(kv::Runtime& rt);
};
