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
    // The kind's colour in the art.
    static kv::Color colourOf(AsteroidColour c);
    // The pixels a kind leaves when taps destroy it.
    static std::string remainsOf(AsteroidColour c);

    static void registerAll(kv::Runtime& rt);
};
