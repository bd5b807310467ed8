#pragma once
// Mars's level select (scene 40): levels 1-14 share scene 38, the
// boss is 39.
#include "navigation/LevelSelectScript.h"

class MarsScript : public LevelSelectScript {
public:
    MarsScript() : LevelSelectScript(World::Mars) {}

    void MarsWaveButton(int levelSelected) { waveButton(levelSelected); }
    void MarsBossButton(int levelSelected) { bossButton(levelSelected); }
};
