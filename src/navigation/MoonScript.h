#pragma once
// The Moon's level select (scene 5): a scene per level, 23 to 37 (boss 2).
#include "navigation/LevelSelectScript.h"

class MoonScript : public LevelSelectScript {
public:
    MoonScript() : LevelSelectScript(World::Moon) {}

    // The button's own scene, 23 (level 1) to 37 (level 15); records nothing.
    void MoonWaveButton(int escenaOleada) { chooseLevel(escenaOleada, 0); }
    void pressLevel(int levelInWorld) override { MoonWaveButton(world().sceneOfLevel(levelInWorld)); }
};
