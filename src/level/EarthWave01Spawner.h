#pragma once
// World spawner of Earth: the scene's wave table.
#include "level/WorldSpawner.h"

class EarthWave01Spawner : public WorldSpawner {
public:
    EarthWave01Spawner() : WorldSpawner(World::Earth) {}
    void NextScene() { completeLevel(); }

protected:
    void completionCheck() override { NextScene(); }
};
