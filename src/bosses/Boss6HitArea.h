#pragma once
// The hit area of boss 6: taps, missiles, the HexaCannon beam and black holes
// lower the health of its Boss6, by the rules every boss's hit area follows
// (a tap sounds "boss3pum", a missile costs 2, nothing counts once the boss is
// down), with the boss's beam time.
#include "bosses/Boss6.h"
#include "bosses/BossHitArea.h"

class Boss6HitArea : public BossHitArea<Boss6> {
public:
    Boss6HitArea() : BossHitArea(6, true) {}
};
