#pragma once
// The main menu (scene::MainMenu): the flickering title over the blue planet, start,
// credits and exit, and the developer's debug panel.
namespace kv {
class Runtime;
}

class MainMenuScene {
public:
    static void assemble(kv::Runtime& rt);
};
