#pragma once
// The six level-select screens, one design: Earth (scene 4), the Moon (5),
// Mars (40), Callisto (43), Kepler-186f (47) and Gliese 581d (50). Level n's
// button is named "LevelNNButton" (Level01Button ... Level15Button) on every
// screen; the loading panel's play button is "jogar".
#include <string>
#include "content/World.h"

namespace kv { class Runtime; }

class LevelSelectScenes {
public:
    static constexpr int kBuilds[kWorldCount] = {4, 5, 40, 43, 47, 50};

    static std::string buttonName(int levelInWorld);
    static void registerAll(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt, World w);
};
