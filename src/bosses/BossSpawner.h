#pragma once
// The spawner of Earth level 15 (scene 22): announces and spawns boss 1 and,
// once it is down, pays the boss reward (2000 PL and 2 HX and `level` 15 on
// the first clear, 500 PL after) and shows the level-won screen 6 s later.
#include <string>
#include "bosses/BossLevelSpawner.h"

class BossSpawner : public BossLevelSpawner {
public:
    std::string boss1;  // the boss template

    BossSpawner() : BossLevelSpawner(1) {}
    void update() override { EndBoss1(); }
    void EndBoss1() { endBoss(); }

protected:
    const std::string& bossTemplate() const override { return boss1; }
};
