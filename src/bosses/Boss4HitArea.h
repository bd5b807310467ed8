#pragma once
// One of boss 4's three hit areas: taps, missiles, the HexaCannon beam and
// black holes lower the health of its Boss4, by the rules every boss's hit
// area follows (a tap sounds "boss3pum", a missile costs 2, nothing counts
// once the boss is down). The three share the boss's beam time, and a weapon
// that touches two of them hits the boss once.
#include "bosses/Boss4.h"
#include "bosses/BossHitArea.h"

class Boss4HitArea : public BossHitArea<Boss4> {
public:
    Boss4HitArea() : BossHitArea(4, true) {}
    // A weapon across two hit areas hits the boss once.
    void onTrigger(kv::Object& other) override {
        if (Boss4* b = boss.get()) {
            if (b->lastHit.get() == &other) return;
            b->lastHit = other.ref();
        }
        BossDamage::onTrigger(other);
    }
};
