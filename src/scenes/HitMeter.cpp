#include "scenes/HitMeter.h"
#include <algorithm>
#include "enemies/Destructible.h"
#include "platform/core/Object.h"
#include "platform/render/ShapePainter.h"

namespace {
constexpr float kGapDegrees = 4;
constexpr float kThickness = 0.07f;  // world units

// The attacker whose hits are shown: the meter's own object's, or its parent's.
const Destructible* attackerOf(const kv::Object& o) {
    if (const auto* d = o.get<Destructible>()) return d;
    return o.parent() ? o.parent()->get<Destructible>() : nullptr;
}
}  // namespace

void HitMeter::start() {
    if (const auto* d = attackerOf(object())) full_ = d->health;
}

int HitMeter::segmentsLeft() const {
    const auto* d = attackerOf(object());
    if (!d || full_ <= 0) return segments;
    if (d->health <= 0) return 0;
    const long long lit = (static_cast<long long>(d->health) * segments + full_ - 1) / full_;
    return static_cast<int>(std::min<long long>(lit, segments));
}

void HitMeter::draw(kv::Canvas& canvas, const kv::DrawContext& ctx) {
    const auto* d = attackerOf(object());
    if (!d || full_ <= 0 || d->health >= full_ || segments <= 0) return;
    // Upright in the screen's plane: the attacker's place alone, not its turn.
    kv::DrawContext upright = ctx;
    upright.toScreen = ctx.worldToScreen * kv::Affine2::translate(object().position().xy());
    upright.pixelsPerUnit = ctx.worldToScreen.meanScale();
    const int lit = segmentsLeft();
    const float step = 360.f / static_cast<float>(segments);
    kv::ShapePainter& painter = kv::ShapePainter::shared();
    for (int i = 0; i < segments; ++i) {
        // Clockwise from the top; the last segments to go are the first ones.
        const bool on = i < lit;
        kv::Shape s = kv::Shape::ring(radius - kThickness / 2, radius + kThickness / 2,
                                      on ? colour : kv::Color{colour.r * 0.3f, colour.g * 0.3f, colour.b * 0.35f, 0.45f});
        s.asArc(90 - step * static_cast<float>(i) - kGapDegrees / 2, -(step - kGapDegrees));
        if (on) s.withGlow(colour.withAlpha(0.35f), 0.05f);
        painter.draw(canvas, s, upright);
    }
}
