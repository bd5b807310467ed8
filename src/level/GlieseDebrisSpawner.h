#pragma once
// Diamond-and-debris spawner of Gliese 581d: the table and set of gliese581dLevelSelected.
// Its flag operation kept the Callisto spawner's name.
#include "level/DiamondDebrisSpawner.h"

class GlieseDebrisSpawner : public DiamondDebrisSpawner {
public:
    GlieseDebrisSpawner() : DiamondDebrisSpawner(World::Gliese581d) {}
    void Wave04Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave04Bool(); }
};
