#pragma once
// Diamond-and-debris spawner of Kepler-186f: the table and set of kepler186fLevelSelected.
#include "level/DiamondDebrisSpawner.h"

class EWave05Spawner : public DiamondDebrisSpawner {
public:
    // Read by the world spawner of the same world before it pays the level.
    static bool eWave05Complete;  // defined beside its reset in DiamondDebrisSpawner.cpp

    EWave05Spawner() : DiamondDebrisSpawner(World::Kepler186f) {}
    void Wave05Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave05Bool(); }
};
