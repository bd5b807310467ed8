#pragma once
// Kepler-186f's level select (scene 47): levels 1-14 share scene 45, the
// boss is 46. Its handlers carry Callisto's names, as the layout binds them.
#include "navigation/LevelSelectScript.h"

class Kepler186fScript : public LevelSelectScript {
public:
    Kepler186fScript() : LevelSelectScript(World::Kepler186f) {}

    void CallistoWaveButton(int levelSelected) { waveButton(levelSelected); }
    void CallistoBossButton(int levelSelected) { bossButton(levelSelected); }
};
