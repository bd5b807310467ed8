#pragma once
// The templates of the boss 1 fight: the saucer (tag "Boss", on the bosses'
// layer) with its muzzle, the charge, beam and impact effects, the beam's
// trigger area (tag "BossLaser") that grows from the muzzle to the planet,
// the charge sound, the explosion, the wreck and the escape pod; and the
// purple particles every boss shows where the HexaCannon beam strikes it.
// The saucer finds its firing position, its aim point on the planet and its
// health bar by these names in the scene.
#include <vector>
#include "platform/render/Shape.h"
namespace kv {
class Runtime;
}

struct BossSceneParts;

class Boss1Templates {
public:
    // The scene objects the saucer finds by name.
    static constexpr const char* kSpawner = "BossSpawner";
    static constexpr const char* kWayPoint = "Boss1WayPoint";
    static constexpr const char* kTarget = "Boss1Target";
    static constexpr const char* kHealthBar = "Boss1HealthBar";

    static constexpr float kMuzzleBelow = 0.5f;  // the muzzle under the saucer's centre
    // From the muzzle down to the planet's surface when the saucer stands at its
    // firing position; the trigger area reaches a little into the planet.
    static constexpr float kBeamReach = 3.0f;
    static constexpr float kAreaReach = 3.4f;

    static void registerAll(kv::Runtime& rt);
    // What the boss adds to the boss level's assembly (BossScenes).
    // The boss face on, for its level's loading panel (BossSceneParts::emblem).
    static void emblem(std::vector<kv::Shape>& out);
    static const BossSceneParts sceneParts;
};
