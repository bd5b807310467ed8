#pragma once
// The hit area of boss 6: taps, missiles, the HexaCannon beam and black holes
// lower the health it shares with Boss6, by the rules every boss's hit area
// follows (a tap sounds "boss3pum", a missile costs 2, nothing counts once the
// boss is down).
#include "bosses/Boss6.h"
#include "bosses/BossDamage.h"

class Boss6Col : public BossDamage {
public:
    kv::Ref<Boss6> boss;

    Boss6Col() : BossDamage(6) {}
    void start() override { SetUp(runtime()); }

protected:
    int& damagedHealth() override { return Boss6::boss6Health; }
    bool bossIsAlive() const override { return Boss6::boss6Alive; }
    float& beamTime() override {
        if (Boss6* b = boss.get()) return b->timeDamageHexa;
        return timeDamageHexa;
    }
};
