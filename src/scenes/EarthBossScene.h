#pragma once
// Earth level 15 (scene::EarthBoss): the combat scene with boss 1's spawner above the
// top of the screen, the saucer's firing position and its aim point on the
// planet, the boss's health bar under the planet's, the opening caption, the
// boss music and the arsenal.
namespace kv {
class Runtime;
}

class EarthBossScene {
public:
    static constexpr const char* kSpawner = "BossSpawner";

    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
