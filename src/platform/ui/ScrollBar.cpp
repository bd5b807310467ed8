/*
 * Converts between a value from 0 to 1 and a handle position along the bar. pointerDown() records
 * in grab_ where the handle is held, and pointerDrag() uses it to turn pointer positions into
 * values for setValue(). track() and drawUi() each work out the handle length, so a change to one
 * must be made in the other.
 */
#include "platform/ui/ScrollBar.h"
#include <algorithm>
#include "platform/render/ShapePainter.h"
#include "platform/ui/UiLayout.h"

namespace kv {

void ScrollBar::setValue(float v) {
    float was = value_;
    value_ = clamp01(v);
    // Compared after clamping, so dragging on past an end notifies nobody.
    if (value_ == was) return;
    listeners_.notify(value_);
}

bool ScrollBar::track(float& start, float& travel, float& handle) const {
    auto f = UiLayout::frameOf(object());
    if (!f) return false;
    // Vertical positions are negated so that they grow downwards, as in along().
    float lo = vertical ? -f->max.y : f->min.x, len = vertical ? f->size().y : f->size().x;
    handle = len * std::clamp(handleSize, 0.05f, 1.f);
    start = lo;
    travel = len - handle;
    return true;
}

void ScrollBar::pointerDown(Vec2 local) {
    float start, travel, handle;
    if (!track(start, travel, handle)) return;
    float at = along(local);
    // With a track of 200 from 0 and a handle of 40, value 0.5 puts the handle at 80. Pressing at
    // 90 holds it at 10 and keeps 0.5; pressing at 150 centres it there, giving 130 / 160.
    float handleStart = start + travel * value_;
    // On the handle: keep the hold point; on the track: the handle jumps there.
    grab_ = (at >= handleStart && at <= handleStart + handle) ? at - handleStart : handle / 2;
    pointerDrag(local);
}

void ScrollBar::pointerDrag(Vec2 local) {
    float start, travel, handle;
    // A handle as long as the track leaves no travel, and the division below would be by zero.
    if (!track(start, travel, handle) || travel <= 0) return;
    setValue((along(local) - grab_ - start) / travel);
}

void ScrollBar::drawUi(const UiDrawContext& ctx) {
    const DrawContext dc = ctx.shapeContext();
    Vec2 sz = ctx.size(), c = ctx.center();
    float thick = vertical ? sz.x : sz.y;
    auto& painter = ShapePainter::shared();
    painter.draw(*ctx.canvas, Shape::rect(sz, trackColor, c, thick / 2), dc);
    float len = vertical ? sz.y : sz.x;
    float handle = len * std::clamp(handleSize, 0.05f, 1.f);
    float offset = (len - handle) * value_;
    Color col = isInteractable() ? handleColor : UiTheme::current().locked;
    if (pressed() || hovered()) col = {lerp(col.r, 1, 0.25f), lerp(col.g, 1, 0.25f), lerp(col.b, 1, 0.25f), col.a};
    Vec2 hc = vertical ? Vec2{c.x, ctx.max.y - offset - handle / 2} : Vec2{ctx.min.x + offset + handle / 2, c.y};
    Vec2 hs = vertical ? Vec2{thick, handle} : Vec2{handle, thick};
    Shape h = Shape::rect(hs, col, hc, thick / 2);
    h.withGlow(col.withAlpha(0.3f), 10.f);
    painter.draw(*ctx.canvas, h, dc);
}

}  // namespace kv
