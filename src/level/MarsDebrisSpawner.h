#pragma once
// Diamond-and-debris spawner of Mars: the table and set of marsLevelSelected.
#include "level/DiamondDebrisSpawner.h"

class MarsDebrisSpawner : public DiamondDebrisSpawner {
public:
    MarsDebrisSpawner() : DiamondDebrisSpawner(World::Mars) {}
    void Wave03Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave03Bool(); }
};
