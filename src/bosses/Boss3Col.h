#pragma once
// The hit part of boss 3: taps, missiles, the HexaCannon beam and black holes
// lower the health it shares with Boss3, by the rules every boss's hit area
// follows (a tap sounds "boss3pum", a missile costs 2).
#include "bosses/Boss3.h"
#include "bosses/BossDamage.h"

class Boss3Col : public BossDamage {
public:
    Boss3Col() : BossDamage(3) {}
    void start() override { SetUp(runtime()); }

protected:
    int& damagedHealth() override { return Boss3::bossHealth; }
    bool bossIsAlive() const override { return Boss3::bossAlive; }
};
