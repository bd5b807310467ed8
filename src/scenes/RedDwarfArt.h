#pragma once
// The red dwarfs Kepler-186f and Gliese 581d circle, in the skies of their
// combat scenes (boss scenes included: CombatScene::build adds the star to
// every scene of the two worlds), and the coronal mass ejections the stars
// throw out. The star and its ejections are dimmed like Jupiter over Callisto,
// so what comes at the planet stays easy to read; neither touches anything.
#include <vector>
#include "content/World.h"
#include "platform/core/Math.h"
#include "platform/render/Shape.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

namespace RedDwarfArt {

inline constexpr float kStarRadius = 1.6f;  // world units, the same for both stars, so one ejection fits both
inline constexpr float kStarZ = 30;         // in front of the stars of the sky, behind everything that plays
inline constexpr float kDimming = 0.8f;     // how much of its light the combat sky lets through
inline constexpr const char* kStarName = "EnanaRoja";

// Where each world's sky holds its star: high up, partly off a side edge, clear of the planet.
inline constexpr kv::Vec2 kKeplerAt{3.7f, 4.9f};
inline constexpr kv::Vec2 kGlieseAt{-3.8f, 5.3f};

// Whether a world's sky has a red dwarf (Kepler-186f and Gliese 581d).
bool hasRedDwarf(World w);

// The star's face on a disc of radius r at `at`: a corona, the limb-darkened
// disc with its hot core and a few dark starspots, in the world's colours.
void star(std::vector<kv::Shape>& out, World w, kv::Vec2 at, float r);

// The red dwarf of a world's combat sky, throwing its ejections (named
// kStarName). A scene that wants it elsewhere moves it.
kv::Object& addRedDwarf(kv::Runtime& rt, World w);

// The ejection template (templates::CoronalMass): a loop of plasma bursting
// out of the star's limb along its local up, swelling and fading over its life.
void registerTemplates(kv::Runtime& rt);

}  // namespace RedDwarfArt
