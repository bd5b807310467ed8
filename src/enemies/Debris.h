#pragma once
// A piece of metal wreckage: flies at the planet spinning about the screen
// axis, follows the hit convention with the sounds "escombroImpacto" and
// "escombroExplosion", and every kill counts, in the tutorial too. Nothing
// but taps, the beam and missiles crossing it removes it: debris that reaches
// the planet rests there until it is destroyed. The two sizes (BigDebris,
// SmallDebris) differ in health and in what a death by taps leaves.
#include "enemies/Boss2Pullable.h"

class Debris : public Boss2Pullable {
public:
    static constexpr const char* kTapSound = "escombroImpacto";
    static constexpr const char* kDeathSound = "escombroExplosion";

protected:
    explicit Debris(int startingHealth);
    void spin(float degrees) override;
    // A missile crossing it: counted and removed, bursting with its death sound
    // and its bits of metal (a big piece does not split).
    void onMissile() override;
};
