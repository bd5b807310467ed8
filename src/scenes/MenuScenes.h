#pragma once
// The screens around play: the intro (0), the hub (1), options (3) and the
// main menu (44), and the templates they spawn.
namespace kv {
class Runtime;
}

class MenuScenes {
public:
    static void registerAll(kv::Runtime& rt);
};
