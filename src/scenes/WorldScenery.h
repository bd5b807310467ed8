#pragma once
// What a world's own look puts in the sky of its combat scenes, from its row
// of the world table: the landmarks (the Earth over the Moon, Phobos over
// Mars, Jupiter over Callisto, the red dwarfs and their neighbour worlds) and
// the dust blowing across Mars. All of it is drawn far behind the fight,
// dimmed, and touches nothing.
#include "content/World.h"

namespace kv {
class Runtime;
}

namespace WorldScenery {

inline constexpr float kLandmarkZ = 30;  // in front of the sky's stars, behind everything that plays
inline constexpr float kDustZ = 28;      // the dust blows in front of the landmarks
inline constexpr float kDimming = 0.55f; // how much of a landmark's light the combat sky lets through

void add(kv::Runtime& rt, World w);

}  // namespace WorldScenery
