#pragma once
// Build 44, the main menu: the flickering title over the blue planet, start,
// credits and exit, and the developer's debug panel.
namespace kv {
class Runtime;
}

class MainMenuScene {
public:
    static constexpr int kBuild = 44;
    static void assemble(kv::Runtime& rt);
};
