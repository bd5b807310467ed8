#pragma once
// World spawner of Callisto: the table of callistoLevelSelected; the level also waits for CallistoDebrisSpawner.
// Its completion operation kept the Mars spawner's name.
#include "level/WorldSpawner.h"

class CallistoWave01Spawner : public WorldSpawner {
public:
    CallistoWave01Spawner() : WorldSpawner(World::Callisto) {}
    void MarsNextScene() { completeLevel(); }

protected:
    void completionCheck() override { MarsNextScene(); }
};
