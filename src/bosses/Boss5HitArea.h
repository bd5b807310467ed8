#pragma once
// The hit area of boss 5: taps, missiles, the HexaCannon beam and black holes
// lower the health of its Boss5, by the rules every boss's hit area follows
// (a tap sounds "boss3pum", a missile costs 2, nothing counts once the boss is
// down), with the boss's beam time.
#include "bosses/Boss5.h"
#include "bosses/BossHitArea.h"

class Boss5HitArea : public BossHitArea<Boss5> {
public:
    Boss5HitArea() : BossHitArea(5, true) {}
};
