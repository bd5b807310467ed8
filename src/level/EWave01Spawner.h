#pragma once
// World spawner of Earth: the scene's wave table.
#include "level/WorldSpawner.h"

class EWave01Spawner : public WorldSpawner {
public:
    EWave01Spawner() : WorldSpawner(World::Earth) {}
    void NextScene() { completeLevel(); }

protected:
    void completionCheck() override { NextScene(); }
};
