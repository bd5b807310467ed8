/*
 * Holds one on/off state, reports its changes and draws it either as a switch or as a ticked box.
 * A release inside and a call from code both pass through setIsOn(), so listeners hear of both in
 * the same way.
 */
#include "platform/ui/Toggle.h"
#include <algorithm>
#include "platform/render/ShapePainter.h"

namespace kv {

void Toggle::setIsOn(bool on) {
    // This also ends the loop when a listener sets the toggle to the state it already has.
    if (on == on_) return;
    on_ = on;
    listeners_.notify(on_);
}

void Toggle::drawUi(const UiDrawContext& ctx) {
    const DrawContext dc = ctx.shapeContext();
    const bool live = isInteractable();
    const UiTheme& theme = UiTheme::current();
    const Color accent = live ? onColor : theme.locked;
    auto& painter = ShapePainter::shared();
    Vec2 c = ctx.center(), sz = ctx.size();
    if (look == Look::Switch) {
        // The largest 1.8 to 1 track that fits: an element of 90 by 60 gets one of 90 by 50, with
        // the knob centre 20 from the middle.
        float h = std::min(sz.y, sz.x / 1.8f), w = h * 1.8f;
        Shape track = Shape::rect({w, h}, on_ ? accent.withAlpha(0.85f) : offColor, c, h / 2);
        track.withRim(on_ ? accent : theme.textSecondary, 3.f);
        if (on_ && live) track.withGlow(accent.withAlpha(hovered() ? 0.55f : 0.3f), 18.f);
        painter.draw(*ctx.canvas, track, dc);
        float r = h / 2 - 7;
        float x = on_ ? c.x + w / 2 - h / 2 : c.x - w / 2 + h / 2;
        painter.draw(*ctx.canvas, Shape::circle(r, live ? theme.text : theme.textSecondary, {x, c.y}), dc);
    } else {
        float s = std::min(sz.x, sz.y);
        Shape box = Shape::rect({s, s}, theme.buttonFill, c, s * 0.2f);
        box.withRim(on_ ? accent : theme.textSecondary, 5.f);
        if (on_ && live) box.withGlow(accent.withAlpha(0.35f), 16.f);
        painter.draw(*ctx.canvas, box, dc);
        if (on_) {
            // With y up, the stroke goes down to its lowest point left of the middle, then up to
            // the right.
            Shape tick = Shape::line({{c.x - s * 0.25f, c.y}, {c.x - s * 0.07f, c.y - s * 0.2f}, {c.x + s * 0.27f, c.y + s * 0.22f}},
                                     s * 0.12f, accent);
            painter.draw(*ctx.canvas, tick, dc);
        }
    }
}

}  // namespace kv
