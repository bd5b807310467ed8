#pragma once
// World spawner of The Moon: the scene's wave table; the level also waits for MoonDebrisSpawner.
#include "level/WorldSpawner.h"

class MoonWave01Spawner : public WorldSpawner {
public:
    MoonWave01Spawner() : WorldSpawner(World::Moon) {}
    void MoonNextScene() { completeLevel(); }

protected:
    void completionCheck() override { MoonNextScene(); }
};
