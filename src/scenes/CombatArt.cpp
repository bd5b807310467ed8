#include "scenes/CombatArt.h"
#include <cmath>
#include "platform/render/ShapeRenderer.h"

kv::Color CombatArt::lighter(kv::Color c, float t) {
    return {kv::lerp(c.r, 1, t), kv::lerp(c.g, 1, t), kv::lerp(c.b, 1, t), c.a};
}
kv::Color CombatArt::darker(kv::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
kv::Color CombatArt::withAlpha(kv::Color c, float a) { return {c.r, c.g, c.b, a}; }

float CombatArt::between(Dice& dice, float lo, float hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<float>(0.f, 1.f)(dice);
}

std::vector<kv::Vec2> CombatArt::lumpy(Dice& dice, int points, float radius, float lowest) {
    std::vector<kv::Vec2> out;
    out.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        float angle = 2 * kv::kPi * (static_cast<float>(i) + between(dice, -0.25f, 0.25f)) / static_cast<float>(points);
        float r = radius * between(dice, lowest, 1.f);
        out.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

void CombatArt::rock(kv::ShapeRenderer& art, kv::Color colour, float radius, std::uint32_t seed) {
    Dice dice(seed == 0 ? 1u : seed);
    art.add(kv::Shape::polygon(lumpy(dice, 11, radius, 0.78f), darker(colour, 0.8f)))
        .withRim(lighter(colour, 0.45f), 0.045f)
        .withGlow(withAlpha(colour, 0.45f), 0.18f);
    // A lit face towards the top left.
    art.add(kv::Shape::radialGradient(radius * 0.7f, withAlpha(lighter(colour, 0.5f), 0.35f), withAlpha(colour, 0),
                                      {-radius * 0.3f, radius * 0.3f}));
    const int craters = 2 + static_cast<int>(between(dice, 0, 2.99f));
    for (int i = 0; i < craters; ++i) {
        float a = between(dice, 0, 2 * kv::kPi), d = radius * between(dice, 0.1f, 0.5f);
        float r = radius * between(dice, 0.13f, 0.24f);
        art.add(kv::Shape::circle(r, darker(colour, 0.52f), {d * std::cos(a), d * std::sin(a)}))
            .withRim(darker(colour, 0.4f), 0.02f);
    }
}
