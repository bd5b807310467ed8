#pragma once
// World spawner of Mars: the table of marsLevelSelected; the level also waits for MarsDebrisSpawner.
#include "level/WorldSpawner.h"

class MarsWave01Spawner : public WorldSpawner {
public:
    MarsWave01Spawner() : WorldSpawner(World::Mars) {}
    void MarsNextScene() { completeLevel(); }

protected:
    void completionCheck() override { MarsNextScene(); }
};
