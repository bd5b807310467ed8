#pragma once
// The intro (scene::Intro): the studio logo on black, the terms and privacy panels
// of a first launch, and the six story pages over a starry sky.
namespace kv {
class Runtime;
}

class IntroScene {
public:
    static void assemble(kv::Runtime& rt);
};
