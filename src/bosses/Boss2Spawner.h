#pragma once
// The spawner of Moon level 15 (scene 37): announces and spawns boss 2 and,
// once it is down, pays the boss reward (3000 PL and 2 HX and `level` 30 on
// the first clear, 500 PL after) and shows the level-won screen 6 s later.
#include <string>
#include "bosses/BossLevelSpawner.h"

class Boss2Spawner : public BossLevelSpawner {
public:
    std::string boss2;  // the boss template

    Boss2Spawner() : BossLevelSpawner(2) {}
    void update() override { EndBoss2(); }
    void EndBoss2() { endBoss(); }

protected:
    const std::string& bossTemplate() const override { return boss2; }
};
