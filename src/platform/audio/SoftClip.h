#pragma once
#include <cmath>

namespace kv {

// Untouched below the knee, then bends smoothly towards ±1: a pile of loud
// voices saturates gently instead of wrapping or clicking.
inline float softClip(float x) {
    constexpr float kKnee = 0.6f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
    return std::copysign(bent, x);
}

} // namespace kv
