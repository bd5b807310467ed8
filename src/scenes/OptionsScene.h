#pragma once
// Options (scene::Options): the music and effect volumes and the vibration switch.
namespace kv {
class Runtime;
}

class OptionsScene {
public:
    static void assemble(kv::Runtime& rt);
};
