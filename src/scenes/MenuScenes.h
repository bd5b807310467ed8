#pragma once
// The screens around play: the intro, the hub, options and the main menu,
// and the templates they spawn.
namespace kv {
class Runtime;
}

class MenuScenes {
public:
    static void registerAll(kv::Runtime& rt);
};
