#pragma once
// Diamond-and-debris spawner of Gliese 581d: the table and set of gliese581dLevelSelected.
// Its flag operation kept the Callisto spawner's name.
#include "level/DiamondDebrisSpawner.h"

class EWave06Spawner : public DiamondDebrisSpawner {
public:
    // Read by the world spawner of the same world before it pays the level.
    static bool eWave06Complete;  // defined beside its reset in DiamondDebrisSpawner.cpp

    EWave06Spawner() : DiamondDebrisSpawner(World::Gliese581d) {}
    void Wave04Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave04Bool(); }
};
