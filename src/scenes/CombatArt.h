#pragma once
// The vector art of the combat scenes: rocks, planets, moons and the colour
// helpers they share. Shapes that vary (rock outlines, continents) come from
// their own seeded source, so the art never shifts the game's dice.
#include <cstdint>
#include <random>
#include <vector>
#include "platform/core/Math.h"

namespace kv {
class ShapeRenderer;
}

class CombatArt {
public:
    using Dice = std::minstd_rand;

    static kv::Color lighter(kv::Color c, float towardsWhite);
    static kv::Color darker(kv::Color c, float factor);
    static kv::Color withAlpha(kv::Color c, float a);

    // A closed irregular outline about the origin: `points` corners at radii
    // between `radius` × lowest and `radius`.
    static std::vector<kv::Vec2> lumpy(Dice& dice, int points, float radius, float lowest);
    static float between(Dice& dice, float lo, float hi);

    // A rock in a colour: a lumpy body with a lighter rim, a glow of its hue and darker craters.
    static void rock(kv::ShapeRenderer& art, kv::Color colour, float radius, std::uint32_t seed);
};
