#pragma once
// Moon level 15 (scene::MoonBoss): the combat scene with boss 2's spawner above
// the top of the screen, the station's throwing position, the point its ram
// flies to, its five launch points, its health bar under the planet's, the
// opening caption, the boss 2 music and the arsenal.
namespace kv {
class Runtime;
}

class MoonBossScene {
public:
    static constexpr const char* kSpawner = "Boss2Spawner";

    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
