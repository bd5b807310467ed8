#pragma once
// World spawner of Gliese 581d: the table of gliese581dLevelSelected; the level also waits for GlieseDebrisSpawner.
#include "level/WorldSpawner.h"

class Gliese581dWave01Spawner : public WorldSpawner {
public:
    Gliese581dWave01Spawner() : WorldSpawner(World::Gliese581d) {}
    void Gliese581dNextScene() { completeLevel(); }

protected:
    void completionCheck() override { Gliese581dNextScene(); }
};
