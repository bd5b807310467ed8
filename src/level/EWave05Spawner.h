#pragma once
// Diamond-and-debris spawner of Kepler-186f: the table and set of kepler186fLevelSelected.
#include "level/DiamondDebrisSpawner.h"

class EWave05Spawner : public DiamondDebrisSpawner {
public:
    EWave05Spawner() : DiamondDebrisSpawner(World::Kepler186f) {}
    void Wave05Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave05Bool(); }
};
