#pragma once
// A hit area of a boss, apart from the boss's own object: it takes the hits by
// the rules every boss's hit area follows (BossDamage) off the health of the
// boss it holds a Ref to, and nothing counts once that boss is down or gone.
// The beam time it uses is its own, or, where the boss has several hit areas
// or one in place of its body, the boss's.
#include "bosses/BossDamage.h"
#include "platform/core/Ref.h"

template <class Boss>
class BossHitArea : public BossDamage {
public:
    kv::Ref<Boss> boss;

    void start() override { SetUp(runtime()); }

protected:
    BossHitArea(int bossNumber, bool sharesTheBossesBeamTime)
        : BossDamage(bossNumber), sharesBeamTime_(sharesTheBossesBeamTime) {}

    int& damagedHealth() override {
        Boss* b = boss.get();
        return b ? b->health : noBoss_;
    }
    bool bossIsAlive() const override {
        Boss* b = boss.get();
        return b && b->alive;
    }
    float& beamTime() override {
        if (Boss* b = boss.get(); b && sharesBeamTime_) return b->timeDamageHexa;
        return timeDamageHexa;
    }

private:
    bool sharesBeamTime_;
    int noBoss_ = 0;  // what the hits lower when there is no boss
};
