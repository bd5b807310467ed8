#pragma once
// Boss 3's parts of the Mars boss scene and its templates. The boss object
// holds the block that tumbles (six faces that turn in depth and shade by
// where they face, so every quarter turn reads), the hit part (tag "Boss", on
// the bosses' layer) and, apart from it and hidden, the eight pieces it breaks
// into. The templates are the sphere it launches (tag "Enemy": the planet
// takes its 10 and removes it, shields and black holes stop it, missiles burst
// on it), the sphere's burst when the beam breaks it, and the boss's explosion.
#include <vector>
#include "platform/render/Shape.h"
namespace kv {
class Object;
class Runtime;
struct Vec3;
}  // namespace kv
class Boss3;

struct BossSceneParts;

class Boss3Templates {
public:
    // The scene objects, by name.
    static constexpr const char* kBoss = "Boss3";
    static constexpr const char* kMesh = "Boss3Mesh";
    static constexpr const char* kHitPart = "Boss3Col";
    static constexpr const char* kPieces = "Boss3Pedazos";
    static constexpr const char* kWayPoint = "Boss3WayPoint";
    static constexpr const char* kHealthBar = "Boss3HealthBar";

    static constexpr float kHalfSize = 0.85f;      // half the block's edge, world units
    static constexpr float kSphereRadius = 0.36f;  // a sphere at full size
    static constexpr float kSphereMass = 10;       // the launch sends it at about 2 units a second

    static void registerAll(kv::Runtime& rt);
    // What the boss adds to the boss level's assembly (BossScenes).
    // The boss face on, for its level's loading panel (BossSceneParts::emblem).
    static void emblem(std::vector<kv::Shape>& out);
    static const BossSceneParts sceneParts;

    // The boss where it enters, its firing position, and its pieces; the
    // boss finds the health bar by name, so the bar comes first.
    static Boss3& addBoss(kv::Runtime& rt, kv::Vec3 at, kv::Vec3 firingPosition);
};
