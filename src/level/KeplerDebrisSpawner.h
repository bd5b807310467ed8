#pragma once
// Diamond-and-debris spawner of Kepler-186f: the table and set of kepler186fLevelSelected.
#include "level/DiamondDebrisSpawner.h"

class KeplerDebrisSpawner : public DiamondDebrisSpawner {
public:
    KeplerDebrisSpawner() : DiamondDebrisSpawner(World::Kepler186f) {}
    void Wave05Bool() { raiseFlag(); }

protected:
    void completionCheck() override { Wave05Bool(); }
};
