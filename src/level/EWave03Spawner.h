#pragma once
// Diamond-and-debris spawner of Mars: the table and set of marsLevelSelected.
#include "level/DiamondDebrisSpawner.h"

class EWave03Spawner : public DiamondDebrisSpawner {
public:
    // Read by the world spawner of the same world before it pays the level.
    static bool eWave03Complete;  // defined beside its reset in DiamondDebrisSpawner.cpp

    EWave03Spawner() : DiamondDebrisSpawner(World::Mars) {}
    void Wave03Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave03Bool(); }
};
