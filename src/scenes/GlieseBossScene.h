#pragma once
// Gliese 581d level 15 (scene::GlieseBoss), the last level: the combat scene
// with boss 6 and its escape cabin above the top of the screen, its health bar
// under the planet's, the opening caption, the boss's own song and the
// arsenal. The boss is part of the scene and runs its own level end.
namespace kv {
class Runtime;
}

class GlieseBossScene {
public:
    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
