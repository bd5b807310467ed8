#pragma once
// The templates of the boss 2 fight: the crystal station (its faces stand at
// three angles about its vertical axis, so its spin shows; a ring of lights
// round its middle; the core in the colour of its health band, four looks),
// its hit part (tag "Boss2", on the bosses' layer) and its pulling ring (tag
// "Boss2Externo"), both following the body; the charge hum it carries; the
// shards it shatters into, the explosion and the sound of a turn. The body
// finds its throwing position, its ram target, its launch points and its
// health bar by these names in the scene.
#include <vector>
#include "platform/render/Shape.h"
namespace kv {
class Runtime;
}

struct BossSceneParts;

class Boss2Templates {
public:
    static constexpr const char* kSpawner = "Boss2Spawner";
    static constexpr const char* kWayPoint = "Boss2WayPoint";
    static constexpr const char* kTarget = "Boss2Target";
    static constexpr const char* kHealthBar = "Boss2HealthBar";
    // The launch points, by their index: "Boss2LaunchPoint0" ... "Boss2LaunchPoint4".
    static constexpr const char* kLaunchPoint = "Boss2LaunchPoint";
    static constexpr int kLaunchPoints = 5;

    static constexpr float kHitRadius = 1.05f;   // the hit part, about the body's middle
    static constexpr float kPullRadius = 1.75f;  // the pulling ring
    static constexpr float kTiltDegrees = 16;    // the station leans its top towards the player

    static void registerAll(kv::Runtime& rt);
    // What the boss adds to the boss level's assembly (BossScenes).
    // The boss face on, for its level's loading panel (BossSceneParts::emblem).
    static void emblem(std::vector<kv::Shape>& out);
    static const BossSceneParts sceneParts;
};
