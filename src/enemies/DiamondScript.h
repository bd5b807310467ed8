#pragma once
// A diamond: a heavy crystal that flies at the planet (which takes 20 from it)
// turning about its own vertical axis. It follows the hit convention with the
// sounds "diamondDamage" and "diamondExplosion"; it takes twenty taps, and a
// missile does not destroy it but takes 100 of its health, so the fifth one
// leaves it to the death check (with its shards and sound). Every kill
// counts, in the tutorial too. Boss 2's pull takes it like debris.
#include "enemies/Boss2Pullable.h"

class DiamondScript : public Boss2Pullable {
public:
    static constexpr const char* kTapSound = "diamondDamage";
    static constexpr const char* kDeathSound = "diamondExplosion";
    static constexpr int kStartingHealth = 500;
    static constexpr int kMissileDamage = 100;

    // `health` is its diamondHealth; `remains` are its shards (triangles).
    DiamondScript();

protected:
    void onMissile() override;
    void spin(float degrees) override;
};
