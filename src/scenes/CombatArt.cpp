/*
 * Builds two drawings by adding shapes to the renderer it is handed, and keeps no state between
 * calls. The rock's outline and craters come from dice seeded by the caller, so a seed gives the
 * same rock each time; the satellite is fixed apart from two colours.
 */
#include "scenes/CombatArt.h"
#include <cmath>
#include "content/Palette.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/kit/Art.h"

using kit::between;
using kit::darker;
using kit::lighter;

void CombatArt::rock(kv::ShapeRenderer& art, kv::Color colour, float radius, std::uint32_t seed) {
    // Seeds 0 and 1 draw the same rock. The draws share one dice in order, so a new draw ahead of
    // the craters would change them all.
    kit::Dice dice(seed == 0 ? 1u : seed);
    art.add(kv::Shape::polygon(kit::lumpy(dice, 11, radius, 0.78f), darker(colour, 0.8f)))
        .withRim(lighter(colour, 0.45f), 0.045f)
        .withGlow(colour.withAlpha(0.45f), 0.18f);
    // A lit face towards the top left.
    art.add(kv::Shape::radialGradient(radius * 0.7f, lighter(colour, 0.5f).withAlpha(0.35f), colour.withAlpha(0),
                                      {-radius * 0.3f, radius * 0.3f}));
    // The cast drops the fraction, so this gives 2, 3 or 4 craters. The farthest crater edge lies
    // at 0.5 + 0.24 = 0.74 of the radius.
    const int craters = 2 + static_cast<int>(between(dice, 0, 2.99f));
    for (int i = 0; i < craters; ++i) {
        float a = between(dice, 0, 2 * kv::kPi), d = radius * between(dice, 0.1f, 0.5f);
        float r = radius * between(dice, 0.13f, 0.24f);
        art.add(kv::Shape::circle(r, darker(colour, 0.52f), {d * std::cos(a), d * std::sin(a)}))
            .withRim(darker(colour, 0.4f), 0.02f);
    }
}

void CombatArt::satellite(kv::ShapeRenderer& art, kv::Color wings, kv::Color beaconGlow) {
    using namespace Palette::Arsenal;
    art.add(kv::Shape::rect({0.55f, 0.18f}, wings, {-0.5f, 0})).withRim(solarRim, 0.015f);
    art.add(kv::Shape::rect({0.55f, 0.18f}, wings, {0.5f, 0})).withRim(solarRim, 0.015f);
    art.add(kv::Shape::rect({0.42f, 0.46f}, silver, {}, 0.06f)).withRim(Palette::white, 0.02f);
    art.add(kv::Shape::rect({0.1f, 0.2f}, barrel, {-0.12f, 0.3f}));
    art.add(kv::Shape::rect({0.1f, 0.2f}, barrel, {0.12f, 0.3f}));
    art.add(kv::Shape::circle(0.05f, Palette::danger)).withGlow(beaconGlow, 0.1f);
}
