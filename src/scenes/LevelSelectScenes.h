#pragma once
// The six level-select screens, one design (scene::levelSelectOf each world). Level n's
// button is named "LevelNNButton" (Level01Button ... Level15Button) on every
// screen; the loading panel's play button is "jogar".
#include <string>
#include "content/World.h"

namespace kv { class Runtime; }

class LevelSelectScenes {
public:
    static std::string buttonName(int levelInWorld);
    static void registerAll(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt, World w);
};
