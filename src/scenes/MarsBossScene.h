#pragma once
// Mars level 15 (scene::MarsBoss): the combat scene with boss 3 above the top
// of the screen and its firing position, its health bar under the planet's,
// the opening caption the boss shows itself, the boss's own song and the
// arsenal. The boss is part of the scene and runs its own level end.
namespace kv {
class Runtime;
}

class MarsBossScene {
public:
    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
