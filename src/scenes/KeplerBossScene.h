#pragma once
// Kepler-186f level 15 (scene::KeplerBoss): the combat scene with boss 5
// above the top of the screen, its health bar under the planet's, the opening
// caption the boss hides itself, the boss's own song and the arsenal. The
// boss is part of the scene and runs its own level end.
namespace kv {
class Runtime;
}

class KeplerBossScene {
public:
    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
