#pragma once
// The hit part of boss 3: taps, missiles, the HexaCannon beam and black holes
// lower the boss's health, by the rules every boss's hit area follows (a tap
// sounds "boss3pum", a missile costs 2), with a beam time of its own.
#include "bosses/Boss3.h"
#include "bosses/BossHitArea.h"

class Boss3HitArea : public BossHitArea<Boss3> {
public:
    Boss3HitArea() : BossHitArea(3, false) {}
};
