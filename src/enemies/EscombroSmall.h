#pragma once
// Small debris: two taps; a death by taps leaves its metal particles
// (`remains`) for 3 s.
#include "enemies/Escombro.h"

class EscombroSmall : public Escombro {
public:
    static constexpr int kStartingHealth = 50;

    EscombroSmall() : Escombro(kStartingHealth) {}
};
