/*
 * Small helpers that compute colours, outlines and scaled shapes for the vector art. They hold no
 * state: what varies comes from the dice the caller passes in, so the same seed and the same order
 * of calls repeat a drawing.
 */
#include "scenes/kit/Art.h"
#include <algorithm>
#include <cmath>

namespace kit {

// Moves each channel the share t of its way to 1: 0.4 with t = 0.35 becomes 0.61. Alpha is kept.
kv::Color lighter(kv::Color c, float t) { return {kv::lerp(c.r, 1, t), kv::lerp(c.g, 1, t), kv::lerp(c.b, 1, t), c.a}; }

kv::Color darker(kv::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

kv::Shape ringAt(kv::Vec2 at, float inner, float outer, kv::Color c) {
    kv::Shape s = kv::Shape::ring(inner, outer, c);
    s.center = at;
    return s;
}

float between(Dice& dice, float lo, float hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<float>(0.f, 1.f)(dice);
}

std::vector<kv::Vec2> lumpy(Dice& dice, int points, float radius, float lowest) {
    std::vector<kv::Vec2> out;
    out.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        // The jitter is at most a quarter step either way, so neighbours stay at least half a step
        // apart and the corners keep their order. With 10 points the step is 36 degrees and the
        // smallest gap 18.
        float angle = 2 * kv::kPi * (static_cast<float>(i) + between(dice, -0.25f, 0.25f)) / static_cast<float>(points);
        float r = radius * between(dice, lowest, 1.f);
        out.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

// Works on its own copy. A new length field in Shape has to be scaled here too.
kv::Shape placed(kv::Shape s, kv::Vec2 at, float k) {
    s.center = at + s.center * k;
    s.radius *= k;
    s.innerRadius *= k;
    s.size = s.size * k;
    s.cornerRadius *= k;
    s.lineWidth *= k;
    s.rimWidth *= k;
    s.glowWidth *= k;
    for (kv::Vec2& p : s.points) p = at + p * k;
    return s;
}

std::vector<kv::Vec2> discBand(float radius, float y0, float y1) {
    constexpr int kSteps = 8;
    std::vector<kv::Vec2> pts;
    // Half the disc's width at height y: radius 1 and y 0.6 give 0.8. The max turns heights beyond
    // the disc into width 0 instead of the root of a negative number.
    auto edge = [radius](float y) { return std::sqrt(std::max(0.f, radius * radius - y * y)); };
    for (int i = 0; i <= kSteps; ++i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        pts.push_back({edge(y), y});
    }
    // Back down the left side, so the points form one closed outline.
    for (int i = kSteps; i >= 0; --i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        pts.push_back({-edge(y), y});
    }
    return pts;
}

}  // namespace kit
