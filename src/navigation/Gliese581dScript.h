#pragma once
// Gliese 581d's level select (scene 50): levels 1-14 share scene 48, the
// boss is 49.
#include "navigation/LevelSelectScript.h"

class Gliese581dScript : public LevelSelectScript {
public:
    Gliese581dScript() : LevelSelectScript(World::Gliese581d) {}

    void Gliese581dWaveButton(int levelSelected) { waveButton(levelSelected); }
    void Gliese581dBossButton(int levelSelected) { bossButton(levelSelected); }
};
