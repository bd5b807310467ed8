#include "scenes/CallistoArt.h"
#include <algorithm>
#include <cmath>
#include "content/Palette.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {

constexpr std::uint32_t kFaceSeed = 0xCA11;  // one face for Callisto wherever it is drawn

Vec2 polar(float radius, float a) { return {radius * std::cos(a), radius * std::sin(a)}; }

// The part of a disc between two heights (y0 < y1, in units of r).
std::vector<Vec2> strip(Vec2 at, float r, float y0, float y1) {
    constexpr int kSteps = 14;
    std::vector<Vec2> pts;
    auto edge = [r](float y) { return r * std::sqrt(std::max(0.f, 1 - y * y)); };
    for (int i = 0; i <= kSteps; ++i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{edge(y), y * r});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{-edge(y), y * r});
    }
    return pts;
}

std::vector<Vec2> oval(Vec2 at, float rx, float ry) {
    constexpr int kSteps = 20;
    std::vector<Vec2> pts;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 2 * kv::kPi * static_cast<float>(i) / kSteps;
        pts.push_back(at + Vec2{rx * std::cos(a), ry * std::sin(a)});
    }
    return pts;
}

// The dark side of a lit disc: between its edge and a smaller circle nearer the light (top left).
std::vector<Vec2> crescent(Vec2 at, float r, float inner, float shift) {
    constexpr int kSteps = 28;
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (-170.f + 220.f * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        pts.push_back(at + polar(r, a));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float a = (-170.f + 220.f * static_cast<float>(i) / kSteps) * kv::kDegToRad;
        pts.push_back(at + polar(inner * r, a) + Vec2{-shift * r, shift * r});
    }
    return pts;
}

// A place on the disc whose circle of `size` stays inside `limit`.
Vec2 spotOnFace(kit::Dice& dice, float limit, float size) {
    const float a = kit::between(dice, 0, 2 * kv::kPi);
    const float d = std::sqrt(kit::between(dice, 0, 1)) * std::max(0.f, limit - size);
    return polar(d, a);
}

}  // namespace

void CallistoArt::face(std::vector<Shape>& out, Vec2 at, float r) {
    namespace C = Palette::Callisto;
    kit::Dice dice(kFaceSeed);
    auto add = [&out](Shape s) -> Shape& { return out.emplace_back(std::move(s)); };

    // Dark lowlands.
    const Vec2 plains[] = {{-0.36f, -0.3f}, {0.46f, -0.4f}, {-0.32f, 0.52f}};
    const float plainSize[] = {0.44f, 0.3f, 0.26f};
    for (int i = 0; i < 3; ++i) {
        auto blob = kit::lumpy(dice, 13, plainSize[i] * r, 0.6f);
        for (auto& p : blob) p = at + plains[i] * r + p;
        add(Shape::polygon(blob, C::ground));
    }
    // The great ringed basin: a bright scar and the ripples frozen round it.
    const Vec2 basin = at + Vec2{0.3f, 0.2f} * r;
    add(Shape::circle(0.16f * r, C::frost.withAlpha(0.5f), basin)).withGlow(C::frost.withAlpha(0.2f), 0.05f * r);
    add(Shape::circle(0.07f * r, C::frost.withAlpha(0.75f), basin));
    const float rings[] = {0.28f, 0.42f};
    for (int i = 0; i < 2; ++i)
        add(Shape::ring(rings[i] * r - 0.018f * r, rings[i] * r + 0.018f * r, C::frost.withAlpha(0.2f - 0.08f * static_cast<float>(i))).at(basin));
    // Older craters: dark floors with a frosted lip.
    for (int i = 0; i < 5; ++i) {
        const float size = kit::between(dice, 0.08f, 0.14f);
        const Vec2 p = at + spotOnFace(dice, 0.88f, size) * r;
        add(Shape::circle(size * r, kit::darker(C::ground, 0.85f), p)).withRim(C::haze.withAlpha(0.45f), 0.02f * r);
    }
    // A sprinkling of small icy craters.
    for (int i = 0; i < 10; ++i) {
        const float size = kit::between(dice, 0.03f, 0.055f);
        add(Shape::circle(size * r, C::frost.withAlpha(kit::between(dice, 0.55f, 0.85f)), at + spotOnFace(dice, 0.9f, size) * r));
    }
    // A fresh crater throwing rays of ice.
    const Vec2 fresh{-0.42f, 0.1f};
    const Vec2 c = at + fresh * r;
    const float room = 0.9f - fresh.length();
    for (int k = 0; k < 6; ++k) {
        const float a = (static_cast<float>(k) + kit::between(dice, -0.3f, 0.3f)) * kv::kPi / 3;
        const float len = std::min(room, kit::between(dice, 0.14f, 0.26f)) * r;
        add(Shape::line({c, c + polar(len, a)}, 0.022f * r, C::frost.withAlpha(0.35f)));
    }
    add(Shape::circle(0.06f * r, C::frost, c)).withGlow(C::frost.withAlpha(0.45f), 0.05f * r);
}

void CallistoArt::jupiter(std::vector<Shape>& out, Vec2 at, float r) {
    namespace C = Palette::Callisto;
    auto add = [&out](Shape s) -> Shape& { return out.emplace_back(std::move(s)); };

    add(Shape::circle(r, C::jupiter, at)).withGlow(C::jupiter.withAlpha(0.25f), 0.07f * r);
    // From the north pole down: belts (brown) and zones (cream).
    struct Band {
        float y0, y1;
        Color c;
    };
    const Band bands[] = {
        {0.74f, 1.f, C::jupiterBand.withAlpha(0.7f)},    {0.6f, 0.7f, C::jupiterZone.withAlpha(0.45f)},
        {0.47f, 0.57f, C::jupiterBand.withAlpha(0.75f)}, {0.36f, 0.47f, C::jupiterZone.withAlpha(0.55f)},
        {0.14f, 0.36f, C::jupiterBand},                  {0.14f, 0.19f, C::jupiterDeep.withAlpha(0.8f)},
        {-0.12f, 0.14f, C::jupiterZone.withAlpha(0.9f)}, {-0.44f, -0.16f, C::jupiterBand.withAlpha(0.95f)},
        {-0.21f, -0.16f, C::jupiterDeep.withAlpha(0.7f)}, {-0.54f, -0.44f, C::jupiterZone.withAlpha(0.6f)},
        {-0.66f, -0.56f, C::jupiterBand.withAlpha(0.65f)}, {-1.f, -0.78f, C::jupiterBand.withAlpha(0.7f)},
    };
    for (const Band& b : bands) add(Shape::polygon(strip(at, r, b.y0, b.y1), b.c));
    // Pale ovals drifting along the southern belts.
    const Vec2 ovals[] = {{-0.45f, -0.6f}, {-0.12f, -0.61f}, {0.2f, -0.5f}};
    for (Vec2 o : ovals) add(Shape::polygon(oval(at + o * r, 0.07f * r, 0.03f * r), C::jupiterZone.withAlpha(0.85f)));
    // The red spot in its pale hollow at the belt's southern edge.
    const Vec2 spot = at + Vec2{0.5f, -0.42f} * r;
    add(Shape::polygon(oval(spot, 0.2f * r, 0.11f * r), C::jupiterZone.withAlpha(0.8f)));
    add(Shape::polygon(oval(spot, 0.15f * r, 0.075f * r), C::jupiterSpot)).withRim(kit::lighter(C::jupiterSpot, 0.3f), 0.012f * r);
    add(Shape::polygon(oval(spot + Vec2{-0.02f * r, 0.01f * r}, 0.07f * r, 0.035f * r), kit::lighter(C::jupiterSpot, 0.2f).withAlpha(0.7f)));
    // Darker towards the limb, night towards the bottom right, a thin lit edge.
    add(Shape::radialGradient(r, Palette::clear, Palette::Space::night.withAlpha(0.45f), at));
    add(Shape::polygon(crescent(at, r, 0.95f, 0.12f), Palette::Space::night.withAlpha(0.25f)));
    add(Shape::polygon(crescent(at, r, 0.85f, 0.2f), Palette::Space::night.withAlpha(0.35f)));
    add(Shape::circle(r, Palette::clear, at)).withRim(C::jupiterZone.withAlpha(0.4f), 0.012f * r);
}

kv::Object& CallistoArt::addJupiter(kv::Runtime& rt, Vec2 at, float radius) {
    auto& giant = rt.create(kJupiterName);
    giant.setPosition({at.x, at.y, kJupiterZ});
    auto& art = giant.add<kv::ShapeRenderer>();
    jupiter(art.shapes, {}, radius);
    art.color = {kJupiterDimming, kJupiterDimming, kJupiterDimming, 1};
    return giant;
}
