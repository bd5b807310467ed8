#pragma once
// The red dwarfs Kepler-186f and Gliese 581d circle, in the skies of their
// combat scenes (boss scenes included: the world table's landmarks put each
// world's own star, its colours, size and place, in every scene of its world),
// and the coronal mass ejections the stars throw out. The star and its
// ejections are dimmed like Jupiter over Callisto, so what comes at the planet
// stays easy to read; neither touches anything.
#include <cstdint>
#include <vector>
#include "content/World.h"
#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

namespace RedDwarfArt {

// The star is drawn at this radius (world units) and scaled to its landmark's;
// its ejections grow with it.
inline constexpr float kStarRadius = 1.6f;
inline constexpr float kStarZ = 30;         // in front of the stars of the sky, behind everything that plays
inline constexpr float kDimming = 0.8f;     // how much of its light the combat sky lets through
inline constexpr const char* kStarName = "EnanaRoja";

// The star's face on a disc of radius r at `at`: a corona, the limb-darkened
// disc with its hot core and a few dark starspots, in the landmark's colours.
void star(std::vector<kv::Shape>& out, const Landmark& star, kv::Vec2 at, float r, std::uint32_t seed);

// A red dwarf landmark in a combat sky, throwing its ejections (named kStarName).
kv::Object& addRedDwarf(kv::Runtime& rt, const Landmark& star, std::uint32_t seed);

// The ejection template (templates::CoronalMass): a loop of plasma bursting
// out of the star's limb along its local up, swelling and fading over its life.
void registerTemplates(kv::Runtime& rt);

}  // namespace RedDwarfArt
