/*
 * Turns a release over the button into listener calls and draws its background. press() is the one
 * gate for pointer and code alike. Being armed changes only the looks: the tint and the drawing
 * treat the button as live while press() still refuses.
 */
#include "platform/ui/Button.h"
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/render/ShapePainter.h"

namespace kv {

bool Button::press() {
    if (!isInteractable()) return false;
    listeners_.notify();
    return true;
}

void Button::pointerUp(Vec2, bool inside) {
    if (inside) press();
}

Color Button::contentTint() const {
    if (!isInteractable() && !armed) return {0.55f, 0.58f, 0.65f, 1};
    if (pressed()) return {0.8f, 0.8f, 0.85f, 1};
    return {1, 1, 1, 1};
}

void Button::drawUi(const UiDrawContext& ctx) {
    if (!drawBackground) return;
    const bool live = isInteractable() || armed;
    Color rim = live ? roleColor : UiTheme::current().locked;
    Color fill = fillColor;
    float glow = 0;
    if (live) {
        glow = hovered() ? 0.55f : 0.3f;
        // The sine is brought into 0..1, so the pulse only adds light: unhovered, the glow swings
        // between 0.3 and 0.5, and half that while held.
        if (pulse) glow += 0.2f * (0.5f + 0.5f * std::sin(static_cast<float>(time().unscaledTime) * 4.f));
        if (hovered()) rim = {lerp(rim.r, 1, 0.3f), lerp(rim.g, 1, 0.3f), lerp(rim.b, 1, 0.3f), rim.a};
    }
    if (pressed()) {
        fill = {fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
        glow *= 0.5f;
    }
    // The tint of a locked or held button is applied by the painter already.
    Shape s = Shape::rect(ctx.size(), fill, ctx.center(), cornerRadius);
    s.withRim(rim, rimWidth);
    if (glow > 0) s.withGlow(roleColor.withAlpha(glow), 26.f);
    ShapePainter::shared().draw(*ctx.canvas, s, ctx.shapeContext());
}

}  // namespace kv
