#pragma once
// Boss 2's hit part: it holds the boss's health and takes the damage by the
// boss rules (a tap a point, a missile a point and a flash, the HexaCannon
// beam and black holes 4 every half second), and every frame writes the
// health to the cross-scene saludBoss2, where the body reads it, and follows
// the body. Its tag is the one the planet's ram rule, the missiles and the
// cannon's ray look for.
#include "bosses/BossDamage.h"

class Boss2Col : public BossDamage {
public:
    static constexpr int kFullHealth = 300;
    static constexpr float kDepth = -7;  // in front of the body, where taps find it first

    int boss2Health = kFullHealth;

    Boss2Col() : BossDamage(2) {}
    void start() override;
    void update() override;
    // Takes the body's place, which Boss2 keeps in boss2pos.
    void follow();

protected:
    int& damagedHealth() override { return boss2Health; }
    // The beam damage stops on the mirror, which is a frame behind the health.
    int watchedHealth() override;
    bool bossIsAlive() const override;
    void tapped() override;
};
