#pragma once
// World spawner of Kepler-186f: the table of kepler186fLevelSelected; the level also waits for KeplerDebrisSpawner.
#include "level/WorldSpawner.h"

class Kepler186fWave01Spawner : public WorldSpawner {
public:
    Kepler186fWave01Spawner() : WorldSpawner(World::Kepler186f) {}
    void kepler186fNextScene() { completeLevel(); }

protected:
    void completionCheck() override { kepler186fNextScene(); }
};
