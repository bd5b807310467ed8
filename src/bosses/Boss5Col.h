#pragma once
// Boss 5's hit area: taps, missiles, the HexaCannon beam and black holes lower
// the health it shares with Boss5, by the rules every boss's hit area follows
// (a tap sounds "boss3pum", a missile costs 2, nothing counts once the boss is
// down), with the boss's own beam time.
#include "bosses/Boss5.h"
#include "bosses/BossDamage.h"

class Boss5Col : public BossDamage {
public:
    kv::Ref<Boss5> boss;

    Boss5Col() : BossDamage(5) {}
    void start() override { SetUp(runtime()); }

protected:
    int& damagedHealth() override { return Boss5::boss5Health; }
    bool bossIsAlive() const override { return Boss5::boss5Alive; }
    float& beamTime() override {
        if (Boss5* b = boss.get()) return b->timeDamageHexa;
        return timeDamageHexa;
    }
};
