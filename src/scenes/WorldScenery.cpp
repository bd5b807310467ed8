/*
 * Draws the distant bodies and the dust of one world's sky from its row in the world table. add()
 * walks the landmarks and hands each to the drawing function for its kind; the ones drawn here
 * start from landmarkArt() and add shapes from back to front, since later shapes cover earlier
 * ones. One set of dice, seeded by the world's index, runs through the landmarks, so a world gets
 * the same shapes each time.
 */
#include "scenes/WorldScenery.h"
#include <cmath>
#include <string>
#include <vector>
#include "content/Palette.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CallistoArt.h"
#include "scenes/RedDwarfArt.h"
#include "scenes/kit/Art.h"
#include "scenes/kit/Starfield.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {

// Lit from the top left, as the planets are: a highlight, darker towards the
// limb and night on the bottom right, all inside the disc of radius r.
void shade(kv::ShapeRenderer& art, float r) {
    art.add(Shape::radialGradient(0.5f * r, Palette::white.withAlpha(0.18f), Palette::white.withAlpha(0), {-0.35f * r, 0.38f * r}));
    art.add(Shape::radialGradient(r, Palette::clear, Palette::Space::night.withAlpha(0.55f)));
    // The night side is a crescent. Its outer edge follows the disc from -150 to 30 degrees, a
    // half turn whose middle, at -60 degrees, is the lower right.
    std::vector<Vec2> night;
    constexpr int kSteps = 20;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (-150.f + 180.f * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        night.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The inner edge is a smaller circle, 0.8 r, pushed up and to the left. It is walked backwards
    // so that the outline closes without crossing itself.
    for (int i = kSteps; i >= 0; --i) {
        const float a = (-150.f + 180.f * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        night.push_back({0.8f * r * std::cos(a) - 0.16f * r, 0.8f * r * std::sin(a) + 0.16f * r});
    }
    art.add(Shape::polygon(night, Palette::Space::night.withAlpha(0.5f)));
}

kv::ShapeRenderer& landmarkArt(kv::Runtime& rt, const char* name, const Landmark& l) {
    auto& o = rt.create(name);
    o.setPosition({l.at.x, l.at.y, WorldScenery::kLandmarkZ});
    auto& art = o.add<kv::ShapeRenderer>();
    // Only the colour channels are lowered; alpha stays at 1, so the landmark turns darker and not
    // see-through.
    art.color = {WorldScenery::kDimming, WorldScenery::kDimming, WorldScenery::kDimming, 1};
    return art;
}

// Continents or craters inside a disc of radius r: blobs kept within `inside` of it.
void blobs(kv::ShapeRenderer& art, kit::Dice& dice, int count, float r, float inside, float lo, float hi, Color c) {
    for (int i = 0; i < count; ++i) {
        // The size is drawn first because it limits the distance: a corner lies at most `size`
        // from the blob's centre, so the blob stays within inside * r. For the Earth the largest
        // blob is 0.36 r and its centre at most 0.85 r - 0.36 r = 0.49 r out. `hi` must stay below
        // `inside`, or the distance range turns negative.
        const float size = kit::between(dice, lo, hi) * r;
        const float a = kit::between(dice, 0, 2 * kv::kPi), d = kit::between(dice, 0, inside * r - size);
        auto blob = kit::lumpy(dice, 10, size, 0.6f);
        for (Vec2& p : blob) p += Vec2{d * std::cos(a), d * std::sin(a)};
        art.add(Shape::polygon(blob, c));
    }
}

void earth(kv::Runtime& rt, const Landmark& l, kit::Dice& dice) {
    auto& art = landmarkArt(rt, "DistantEarth", l);
    const float r = l.radius;
    // The halo is wider than the disc and goes in first, so only its outer part shows around the
    // edge.
    art.add(Shape::radialGradient(1.45f * r, l.glow.withAlpha(0.4f), l.glow.withAlpha(0))).asLight();
    art.add(Shape::circle(r, l.body));
    blobs(art, dice, 5, r, 0.85f, 0.18f, 0.36f, l.detail);
    shade(art, r);
    // A circle with a clear fill, added last, lays the rim and the glow over the shading and
    // leaves the continents visible.
    art.add(Shape::circle(r, Palette::clear)).withRim(l.glow.withAlpha(0.8f), 0.03f * r).withGlow(l.glow.withAlpha(0.35f), 0.2f * r);
}

void moonlet(kv::Runtime& rt, const Landmark& l, kit::Dice& dice) {
    auto& art = landmarkArt(rt, "DistantMoon", l);
    const float r = l.radius;
    // Lumpy, but never inside its shading's disc: the shading stays on the rock.
    const float inner = 0.82f * r;
    art.add(Shape::polygon(kit::lumpy(dice, 14, r, 0.82f), l.body)).withRim(kit::lighter(l.body, 0.35f), 0.03f * r);
    for (int i = 0; i < 3; ++i) {
        // A crater reaches at most 0.45 r + 0.22 r = 0.67 r from the middle, well within the
        // shading's 0.82 r.
        const float a = kit::between(dice, 0, 2 * kv::kPi), d = kit::between(dice, 0.1f, 0.45f) * r;
        art.add(Shape::circle(kit::between(dice, 0.12f, 0.22f) * r, l.detail.withAlpha(0.8f), {d * std::cos(a), d * std::sin(a)}));
    }
    shade(art, inner);
}

// The part of the ring behind the disc and the part in front, as flattened arcs.
std::vector<Vec2> ringArc(float rx, float ry, float from, float to) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        // Angles are in degrees: 0 to 180 gives the upper half of the ellipse, 180 to 360 the
        // lower. Both ends are included, so the two halves meet.
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        pts.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    return pts;
}

void planet(kv::Runtime& rt, const Landmark& l) {
    auto& art = landmarkArt(rt, "NeighbourWorld", l);
    const float r = l.radius;
    // The alpha of the glow colour doubles as the switch for the ring: zero means a planet without
    // one.
    const bool ringed = l.glow.a > 0;
    // The upper half of the ring goes in before the disc, which hides its middle; the lower half
    // comes last and crosses in front.
    if (ringed) art.add(Shape::line(ringArc(2.1f * r, 0.5f * r, 0, 180), 0.07f * r, l.glow.withAlpha(0.7f)));
    art.add(Shape::circle(r, l.body)).withGlow(l.body.withAlpha(0.25f), 0.15f * r);
    // Each band is 0.16 r high, from y upwards; discBand cuts its ends to the curve of the disc.
    for (float y : {-0.55f, -0.1f, 0.38f}) art.add(Shape::polygon(kit::discBand(r, y * r, (y + 0.16f) * r), l.detail.withAlpha(0.7f)));
    shade(art, r);
    if (ringed) art.add(Shape::line(ringArc(2.1f * r, 0.5f * r, 180, 360), 0.07f * r, l.glow));
}

// Fine dust on the wind: motes of the dust's colour drifting down across the
// sky, and a haze of it low over the fight.
void dust(kv::Runtime& rt, Color c, std::uint32_t seed) {
    auto& o = rt.create("Dust");
    o.setPosition({0, 0, WorldScenery::kDustZ});
    auto& haze = o.add<kv::ShapeRenderer>();
    haze.add(Shape::verticalGradient({10.5f, 7.f}, c.withAlpha(0), c.withAlpha(0.12f), {0, -4.5f}));
    auto& motes = o.add<Starfield>();
    motes.seed = seed;
    motes.tint = c;
    motes.layers = {{70, 0.045f, 0.45f, 0.4f}, {26, 0.08f, 0.9f, 0.28f}};
}

}  // namespace

void WorldScenery::add(kv::Runtime& rt, World w) {
    const WorldLook& look = worldDef(w).look;
    // Fixed for each world and different between worlds; Earth, the red dwarfs and the dust get
    // theirs from it as well.
    const std::uint32_t seed = 0xA11 + static_cast<std::uint32_t>(worldIndex(w));
    // Shared by the landmarks in table order, so moving or adding one that draws from the dice
    // changes the shapes of those after it.
    kit::Dice dice(seed);
    for (const Landmark& l : look.landmarks) {
        switch (l.kind) {
        case Landmark::Kind::None: break;
        case Landmark::Kind::Earth: earth(rt, l, dice); break;
        case Landmark::Kind::Moonlet: moonlet(rt, l, dice); break;
        case Landmark::Kind::GasGiant: CallistoArt::addJupiter(rt, l.at, l.radius); break;
        case Landmark::Kind::RedDwarf: RedDwarfArt::addRedDwarf(rt, l, seed); break;
        case Landmark::Kind::Planet: planet(rt, l); break;
        }
    }
    // A dust colour with zero alpha means a world without dust.
    if (look.dust.a > 0) dust(rt, look.dust, seed);
}
