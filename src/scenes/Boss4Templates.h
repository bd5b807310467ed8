#pragma once
// Boss 4's parts of the Callisto boss scene and its templates. The boss object
// floats on two lift pods below the health bars: a rail with the status
// light in its middle, five cannons under it (the outer four with barrels that
// lean in towards the planet, the centre one a wide EMP launcher) and three hit
// areas (tag "Boss", on the bosses' layer), left, middle and right. The
// templates are its small laser (tag "Lasercito"), the laser's impact, shield
// burst and sounds, the EMP charge (tag "EMP", launched by the EMP spawner of
// other levels as well) with its launch sound and explosion, and the boss's
// explosion and pieces.
#include <vector>
#include "platform/render/Shape.h"
namespace kv {
class Runtime;
struct Vec3;
}  // namespace kv
class Boss4;

struct BossSceneParts;

class Boss4Templates {
public:
    // The scene objects, by name.
    static constexpr const char* kBoss = "Boss4";
    static constexpr const char* kLight = "Luz";
    static constexpr const char* kHitArea = "Boss4Col";  // + 1, 2, 3
    static constexpr const char* kCannon = "C";          // + 1 ... 5
    static constexpr const char* kMuzzle = "B";          // + 1 ... 5
    static constexpr const char* kHealthBar = "Boss4HealthBar";
    // The shields-disabled notice the boss shows itself.
    static constexpr const char* kNotice = "EscudosDeshabilitados";

    static constexpr float kLaserMass = 4;     // the push sends a shot at about 4.4 units a second
    static constexpr float kEmpMass = 5;       // 333 sends a charge at 1.3 units a second, 222 at 0.9
    static constexpr float kEmpRadius = 0.34f;

    static void registerAll(kv::Runtime& rt);
    // What the boss adds to the boss level's assembly (BossScenes).
    // The boss face on, for its level's loading panel (BossSceneParts::emblem).
    static void emblem(std::vector<kv::Shape>& out);
    static const BossSceneParts sceneParts;

    // The boss where it enters; the health bar comes first, since the boss finds it by name.
    static Boss4& addBoss(kv::Runtime& rt, kv::Vec3 at);
};
