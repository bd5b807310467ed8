#pragma once
// Callisto's level select (scene 43): levels 1-14 share scene 41, the
// boss is 42.
#include "navigation/LevelSelectScript.h"

class CallistoScript : public LevelSelectScript {
public:
    CallistoScript() : LevelSelectScript(World::Callisto) {}

    void CallistoWaveButton(int levelSelected) { waveButton(levelSelected); }
    void CallistoBossButton(int levelSelected) { bossButton(levelSelected); }
};
