/*
 * Maps a tween's linear progress to a curved one with one closed formula per curve, keeping no
 * state and leaving t unclamped.
 */
#include "platform/core/Easing.h"
#include <algorithm>
#include <cmath>

namespace kv {

float ease(Ease curve, float t) {
    constexpr float back = 1.70158f;       // the usual ~10 % overshoot
    constexpr float backInOut = back * 1.525f;
    switch (curve) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1; return u * u * u * u * u + 1; }
    // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
    case Ease::InExpo: return t <= 0 ? 0.f : std::pow(2.f, 10.f * (t - 1));
    // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end value.
    case Ease::OutBack: { float u = t - 1; return u * u * ((back + 1) * u + back) + 1; }
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(std::max(0.f, 1 - u * u)); }
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.f, 1 - t * t));
    case Ease::InOutBack: {
        float u = t * 2;
        // The first half dips below 0; both halves give 0.5 where they meet at t = 0.5.
        if (u < 1) return 0.5f * (u * u * ((backInOut + 1) * u - backInOut));
        u -= 2;
        return 0.5f * (u * u * ((backInOut + 1) * u + backInOut) + 2);
    }
    }
    return t;
}

}  // namespace kv
