#pragma once
// Boss 2's hit part: it takes the damage by the boss rules (a tap a point, a
// missile a point and a flash, the HexaCannon beam and black holes 4 every
// half second) off the station's health, every frame copies that health to
// the station (Boss2::healthSeen), where the body reads it, and follows the
// body. Its tag is the one the planet's ram rule, the missiles and the
// cannon's ray look for. Its beam time is its own.
#include "bosses/Boss2.h"
#include "bosses/BossHitArea.h"

class Boss2HitArea : public BossHitArea<Boss2> {
public:
    Boss2HitArea() : BossHitArea(2, false) {}
    void start() override;
    void update() override;
    // Takes the body's place, which Boss2 keeps in boss2pos.
    void follow();

protected:
    // The beam damage stops on the copy, which is a frame behind the health.
    int watchedHealth() override;
    void tapped() override;
};
