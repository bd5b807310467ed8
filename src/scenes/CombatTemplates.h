#pragma once
// The templates of the combat scenes: the four asteroid kinds in the look of
// each skin (CLASSIC named after the kinds' classes) with their remains, and
// the effects of hits and kills.
#include <string>
#include "enemies/AsteroidKind.h"
#include "platform/core/Math.h"

namespace kv {
class Runtime;
}

class CombatTemplates {
public:
    // The skin slots whose looks the asteroids come in: CLASSIC, EMBER, FROST, TOXIC, VOID, GOLD.
    static constexpr int kSkins = 6;

    // A kind's colour in a skin's look (slot 0, CLASSIC, is the kinds' own colours).
    static kv::Color colourOf(int skinSlot, AsteroidColour c);
    // The template of a kind in a skin's look, and the pixels it leaves when taps destroy it.
    static std::string templateOf(int skinSlot, AsteroidColour c);
    static std::string remainsOf(int skinSlot, AsteroidColour c);

    static void registerAll(kv::Runtime& rt);
};
