#pragma once
// World spawner of The Moon: the scene's wave table; the level also waits for EWave02Spawner.
#include "level/WorldSpawner.h"

class MWave01Spawner : public WorldSpawner {
public:
    MWave01Spawner() : WorldSpawner(World::Moon) {}
    void MoonNextScene() { completeLevel(); }

protected:
    void completionCheck() override { MoonNextScene(); }
};
