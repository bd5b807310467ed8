#pragma once
// Diamond-and-debris spawner of Callisto: the table and set of callistoLevelSelected.
#include "level/DiamondDebrisSpawner.h"

class CallistoDebrisSpawner : public DiamondDebrisSpawner {
public:
    CallistoDebrisSpawner() : DiamondDebrisSpawner(World::Callisto) {}
    void Wave04Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave04Bool(); }
};
