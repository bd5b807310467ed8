#pragma once
// The helpers the vector art is drawn with: colours lighter or darker, and
// the seeded dice for shapes that vary (rock outlines, continents, stars), so
// the art never shifts the game's own random numbers.
#include <random>
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace kit {

using Dice = std::minstd_rand;

kv::Color lighter(kv::Color c, float towardsWhite);
kv::Color darker(kv::Color c, float factor);

float between(Dice& dice, float lo, float hi);
// The part of a disc about the origin between two heights, as an outline (a band of a planet).
std::vector<kv::Vec2> discBand(float radius, float y0, float y1);
// A shape grown by `k` (widths included) and moved to `at`.
kv::Shape placed(kv::Shape s, kv::Vec2 at, float k);
// A ring about a point of a picture.
kv::Shape ringAt(kv::Vec2 at, float inner, float outer, kv::Color c);

// A closed irregular outline about the origin: `points` corners at radii
// between `radius` × lowest and `radius`.
std::vector<kv::Vec2> lumpy(Dice& dice, int points, float radius, float lowest);

}  // namespace kit
