#pragma once
// Build 3, options: the music and effect volumes and the vibration switch.
namespace kv {
class Runtime;
}

class OptionsScene {
public:
    static constexpr int kBuild = 3;
    static void assemble(kv::Runtime& rt);
};
