#pragma once
// Diamond-and-debris spawner of the Moon: diamonds only, from the scene's table and set.
#include "level/DiamondDebrisSpawner.h"

class MoonDebrisSpawner : public DiamondDebrisSpawner {
public:
    MoonDebrisSpawner() : DiamondDebrisSpawner(World::Moon) {}
    void Wave02Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave02Bool(); }
};
