#pragma once
// Small debris: two taps; a death by taps leaves its metal particles
// (`remains`) for 3 s.
#include "enemies/Debris.h"

class SmallDebris : public Debris {
public:
    static constexpr int kStartingHealth = 50;

    SmallDebris() : Debris(kStartingHealth) {}
};
