#pragma once
// Boss 6's parts of the Gliese 581d boss scene and its templates. The boss is
// a broad warship whose hull is two halves joined along an ember seam: the
// upper half carries the emblem, the thrusters and the EMP launcher on its
// back; the lower half the status light and, behind it, the gatling that comes
// down out of the belly and spins its six barrels as it fires. The escape
// cabin, a glass pod, sits in front of the hull's middle as its own object.
// One hit area (tag "Boss", on the bosses' layer) covers the hull. Its shots
// are the capsules' green laser and its charges boss 4's EMP; the templates
// here are the sounds of a half turn and of the gatling, and the explosion.
#include <vector>
#include "platform/render/Shape.h"
namespace kv {
class Runtime;
struct Vec3;
}  // namespace kv
class Boss6;

struct BossSceneParts;

class Boss6Templates {
public:
    // The scene objects, by name.
    static constexpr const char* kBoss = "Boss6";
    static constexpr const char* kCabin = "CabinaEscape";
    static constexpr const char* kUpperHalf = "BodyUp";
    static constexpr const char* kLowerHalf = "BodyDown";
    static constexpr const char* kLight = "Luz";
    static constexpr const char* kSigil = "Sigil";
    static constexpr const char* kHitArea = "Boss6Col";
    static constexpr const char* kGatling = "C1";
    static constexpr const char* kMuzzle = "B1";
    static constexpr const char* kLauncher = "B2";
    static constexpr const char* kHealthBar = "Boss6HealthBar";

    // The warship is drawn at this scale, and so are its cabin and hit area:
    // it then turns under the health bars and its lowered gatling still
    // hangs clear of a raised shield.
    static constexpr float kScale = 0.75f;

    static void registerAll(kv::Runtime& rt);
    // What the boss adds to the boss level's assembly (BossScenes).
    // The boss face on, for its level's loading panel (BossSceneParts::emblem).
    static void emblem(std::vector<kv::Shape>& out);
    static const BossSceneParts sceneParts;

    // The boss and its cabin where they enter; the health bar comes first,
    // since the boss finds it by name.
    static Boss6& addBoss(kv::Runtime& rt, kv::Vec3 at);
};
