/*
 * Simulates a burst of stars and redraws it into the UiPicture on the same object. Enabling resets
 * the clock and throws new stars from the centre; each update then moves, slows and fades them.
 * The dice are not reseeded, so a second burst differs from the first.
 */
#include "scenes/kit/StarBurst.h"
#include <cmath>
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/UiPicture.h"

namespace {
// A five-pointed star about `at`.
kv::Shape star(kv::Vec2 at, float r, float turnDeg, kv::Color c) {
    // Ten corners 36 degrees apart, outer and inner by turns. Without a turn the first points
    // straight up; for r = 22 the inner ones lie at 9.9.
    std::vector<kv::Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.f + turnDeg + 36.f * static_cast<float>(i)) * kv::kDegToRad;
        const float radius = i % 2 == 0 ? r : r * 0.45f;
        points.push_back({at.x + radius * std::cos(a), at.y + radius * std::sin(a)});
    }
    return kv::Shape::polygon(std::move(points), c);
}
}  // namespace

void StarBurst::onEnable() {
    age_ = 0;
    stars_.clear();
    for (int i = 0; i < stars; ++i) {
        const float a = kit::between(dice_, 0.f, 360.f) * kv::kDegToRad;
        const float v = kit::between(dice_, speedMin, speedMax);
        stars_.push_back({{0, 0}, {v * std::cos(a), v * std::sin(a)}, kit::between(dice_, -180.f, 180.f),
                          kit::between(dice_, 0.5f, 1.f)});
    }
}

void StarBurst::update() {
    auto* pic = object().get<kv::UiPicture>();
    if (!pic) return;
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    age_ += dt;
    // Cleared before the age test, so the picture is left empty once the burst is over.
    pic->shapes.clear();
    if (age_ >= life) return;
    const float fade = 1 - age_ / life;
    for (Star& s : stars_) {
        s.at = s.at + s.velocity * dt;
        // The clamp lets a long frame stop a star but not reverse it; at drag 1.6 that takes more
        // than 0.625 s.
        s.velocity = s.velocity * std::max(0.f, 1 - drag * dt);
        const kv::Color c = (s.scale > 0.8f ? Palette::white : colour).withAlpha(fade);
        pic->add(star(s.at, size * s.scale, s.spin * age_, c)).withGlow(colour.withAlpha(0.5f * fade), 8).asLight();
    }
}
