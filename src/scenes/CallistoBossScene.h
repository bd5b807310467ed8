#pragma once
// Callisto level 15 (scene::CallistoBoss): the combat scene with boss 4 above
// the top of the screen, its health bar under the planet's, the opening
// caption and the shields-disabled notice the boss shows itself, the boss's
// own song and the arsenal. The boss is part of the scene and runs its own
// level end.
namespace kv {
class Runtime;
}

class CallistoBossScene {
public:
    static constexpr const char* kNotice = "EscudosDeshabilitados";

    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
