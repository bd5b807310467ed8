#pragma once
// Diamond-and-debris spawner of the Moon: diamonds only, from the scene's table and set.
#include "level/DiamondDebrisSpawner.h"

class EWave02Spawner : public DiamondDebrisSpawner {
public:
    // Read by the world spawner of the same world before it pays the level.
    static bool eWave02Complete;  // defined beside its reset in DiamondDebrisSpawner.cpp

    EWave02Spawner() : DiamondDebrisSpawner(World::Moon) {}
    void Wave02Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave02Bool(); }
};
