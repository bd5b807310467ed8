/*
 * Turns a pointer position into a value and draws that value as a filled track with a round
 * handle. Pointer events go through follow() to setValue(), which clamps, stores and then
 * notifies; drawUi() reads the stored value back as a share of the range.
 */
#include "platform/ui/Slider.h"
#include <algorithm>
#include <cmath>
#include "platform/render/ShapePainter.h"
#include "platform/ui/UiLayout.h"

namespace kv {

float Slider::clampValue(float v) const {
    // The bounds may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // A reversed range works too: from 10 to 0, the value 7.5 gives 0.25. An empty range gives 0
    // instead of dividing by zero.
    return span != 0 ? clamp01((value_ - minValue) / span) : 0.f;
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

void Slider::setValue(float v) {
    float was = value_;
    value_ = clampValue(v);
    // Compared after clamping, so pushing past an end that is already reached notifies nobody.
    if (value_ == was) return;
    listeners_.notify(value_);
}

void Slider::follow(Vec2 local) {
    auto frame = UiLayout::frameOf(object());
    if (!frame) return;
    // The handle's centre travels between the ends, half a handle in.
    float handle = frame->size().y;
    // A frame 300 wide and 40 high, starting at 0, has travel from 20 to 280, so x = 150 gives one
    // half. With no travel left, the minimum is set.
    float from = frame->min.x + handle / 2, to = frame->max.x - handle / 2;
    float t = to > from ? clamp01((local.x - from) / (to - from)) : 0.f;
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::drawUi(const UiDrawContext& ctx) {
    const DrawContext dc = ctx.shapeContext();
    const bool live = isInteractable();
    Vec2 lo = ctx.min, hi = ctx.max;
    float h = hi.y - lo.y, cy = (lo.y + hi.y) / 2;
    float trackH = std::max(8.f, h * 0.28f);
    // The same half-height inset as in follow(), so the handle is drawn where the pointer put it.
    float from = lo.x + h / 2, to = hi.x - h / 2;
    float x = from + (to - from) * normalizedValue();
    auto& painter = ShapePainter::shared();
    Shape track = Shape::rect({hi.x - lo.x, trackH}, trackColor, {(lo.x + hi.x) / 2, cy}, trackH / 2);
    painter.draw(*ctx.canvas, track, dc);
    Color fill = live ? fillColor : UiTheme::current().locked;
    if (x - lo.x > 1) {
        Shape bar = Shape::rect({x - lo.x, trackH}, fill, {(lo.x + x) / 2, cy}, trackH / 2);
        if (live) bar.withGlow(fill.withAlpha(0.35f), 14.f);
        painter.draw(*ctx.canvas, bar, dc);
    }
    float r = h * 0.42f * (pressed() ? 1.1f : 1.f);
    Shape knob = Shape::circle(r, handleColor, {x, cy});
    knob.withRim(fill, 4.f);
    if (live && (hovered() || pressed())) knob.withGlow(fill.withAlpha(0.5f), 18.f);
    painter.draw(*ctx.canvas, knob, dc);
}

}  // namespace kv
