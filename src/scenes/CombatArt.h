#pragma once
// The vector art the combat scenes and the pictures share: a rock of the
// levels' look and the missile satellite. Shapes that vary come from their own
// seeded dice (kit/Art.h), so the art never shifts the game's random numbers.
#include <cstdint>
#include "platform/core/Math.h"

namespace kv {
class ShapeRenderer;
}

class CombatArt {
public:
    // A rock in a colour: a lumpy body with a lighter rim, a glow of its hue and darker craters.
    static void rock(kv::ShapeRenderer& art, kv::Color colour, float radius, std::uint32_t seed);
    // The satellite: two solar wings, its body with the missile tubes on top and a red beacon.
    static void satellite(kv::ShapeRenderer& art, kv::Color wings, kv::Color beaconGlow);
};
