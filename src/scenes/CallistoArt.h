#pragma once
// Callisto and the giant it circles, drawn once for every screen that shows
// them: the moon's scarred face (on the combat planet, the map's badge, the
// story pictures) and Jupiter, banded and shaded, behind it. The combat scene
// of every Callisto level (boss included) puts Jupiter in its sky through
// addJupiter; the pictures draw it with jupiter().
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

namespace CallistoArt {

// Where the combat sky holds Jupiter (world units, the planet at the origin):
// large, off the left edge, above the planet and clear of it.
inline constexpr kv::Vec2 kJupiterAt{-6.0f, 3.6f};
inline constexpr float kJupiterRadius = 4.6f;
inline constexpr float kJupiterZ = 30;        // in front of the stars, behind everything that plays
inline constexpr float kJupiterDimming = 0.42f;  // how much of its light the combat sky lets through
inline constexpr const char* kJupiterName = "Jupiter";

// The markings of Callisto's face on a disc of radius r at `at` (the disc
// itself is the caller's): dark lowlands, the bright ringed basin, small
// icy craters, a fresh one with rays. The same face everywhere.
void face(std::vector<kv::Shape>& out, kv::Vec2 at, float r);

// Jupiter: cream zones and brown belts, the red spot, darkening at the limb
// and night towards the bottom right, lit as the planets are.
void jupiter(std::vector<kv::Shape>& out, kv::Vec2 at, float r);

// Jupiter in a combat scene's sky, dimmed so what comes at the planet stays
// easy to read. Returns the object (named kJupiterName). CombatScene::build
// adds it to every Callisto scene; a scene that wants it elsewhere moves it.
kv::Object& addJupiter(kv::Runtime& rt, kv::Vec2 at = kJupiterAt, float radius = kJupiterRadius);

}  // namespace CallistoArt
