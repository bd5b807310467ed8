#pragma once
// Boss 5's parts of the Kepler-186f boss scene and its templates. The boss
// object is a swept gunship seen from above, its nose towards the planet: a
// hull with the status light in its middle and engines at its back, its
// shadow on the haze below, two cannons under the wings (barrels that lean in
// towards the planet), two gatlings hidden above the top of the screen that
// slide down behind the wings at the switch, their turning barrels reaching
// out under them, and one hit area over the hull (tag "Boss", on the bosses'
// layer). It fires boss 4's small laser. The templates are a cannon's
// explosion with its sound, the gatlings' spin-up sound, and the boss's
// explosion and pieces.
#include <vector>
#include "platform/render/Shape.h"
namespace kv {
class Runtime;
struct Vec3;
}  // namespace kv
class Boss5;

struct BossSceneParts;

class Boss5Templates {
public:
    // The scene objects, by name.
    static constexpr const char* kBoss = "Boss5";
    static constexpr const char* kLight = "Luz";
    static constexpr const char* kShadow = "Sombra";
    static constexpr const char* kHitArea = "Boss5Col";
    static constexpr const char* kCannon = "C";  // + 1, 2; the gatlings are 3, 4
    static constexpr const char* kMuzzle = "B";  // + 1 ... 4
    static constexpr const char* kHealthBar = "Boss5HealthBar";

    static void registerAll(kv::Runtime& rt);
    // What the boss adds to the boss level's assembly (BossScenes).
    // The boss face on, for its level's loading panel (BossSceneParts::emblem).
    static void emblem(std::vector<kv::Shape>& out);
    static const BossSceneParts sceneParts;

    // The boss where it enters; the health bar comes first, since the boss finds it by name.
    static Boss5& addBoss(kv::Runtime& rt, kv::Vec3 at);
};
