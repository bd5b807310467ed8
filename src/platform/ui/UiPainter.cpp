/*
 * Draws the UI by walking the tree of each canvas depth first, building frames with
 * UiLayout::child() on the way down. Alpha, tint and flash travel by value in `Inherited`, so one
 * sibling cannot affect the next, while the clip stack is shared and each walk() must leave it as
 * it found it. paint() sets the target, screen matrix and scale first, because walk() reads all
 * three.
 */
#include "platform/ui/UiPainter.h"
#include <algorithm>
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace kv {

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

PixelRect screenBox(const Affine2& m, Vec2 lo, Vec2 hi) {
    Vec2 pts[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Rounded outward so partly covered pixels stay inside: 10.2 to 20.5 gives x 10 and width 11.
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that do not overlap give a zero size, not a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void UiPainter::paint(Runtime& rt, Canvas& canvas, Vec2 viewport) {
    canvas_ = &canvas;
    toScreen_ = UiLayout::canvasToScreen(viewport);
    scale_ = UiLayout::pixelsPerReference(viewport);
    clips_.clear();
    for (UiCanvas* c : UiCanvas::ordered(rt)) {
        const Object& root = c->object();
        Inherited in;
        // The canvas object itself is not walked, so of its own look only the alpha counts.
        in.alpha = root.alpha;
        for (Object* ch : root.children())
            if (ch->activeSelf() && !ch->removalRequested()) walk(*ch, UiLayout::child(UiLayout::root(), *ch), in);
    }
    canvas_ = nullptr;
}

void UiPainter::walk(const Object& o, UiFrame frame, Inherited in) {
    in.alpha *= o.alpha;
    if (const auto* an = o.get<Animator>(); an && an->enabled()) {
        in.alpha *= an->alpha();
        in.tint = mul(in.tint, an->tint());
        in.flash = std::max(in.flash, an->flash());
        // Multiplied on the right, the scale acts in the element's own units: it grows about the
        // pivot and takes the children with it.
        if (an->scale() != 1.f) frame.toCanvas = frame.toCanvas * Affine2::scale({an->scale(), an->scale()});
    }
    if (in.alpha <= 0.001f) return;  // nothing under a transparent element can show

    // Graphics of this object can move and tint it and everything below.
    std::vector<UiGraphic*> graphics;
    // Collected first and drawn later, so an offset or tint from the last graphic also applies to
    // the first.
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->enabled()) {
            graphics.push_back(g);
            Vec2 off = g->contentOffset();
            if (off != Vec2{}) frame.toCanvas = frame.toCanvas * Affine2::translate(off);
            in.tint = mul(in.tint, g->contentTint());
        }

    UiDrawContext ctx;
    ctx.canvas = canvas_;
    ctx.toScreen = toScreen_ * frame.toCanvas;
    ctx.min = frame.min;
    ctx.max = frame.max;
    ctx.alpha = in.alpha;
    ctx.tint = in.tint;
    ctx.flash = in.flash;
    ctx.pixelsPerReference = scale_;
    for (UiGraphic* g : graphics) g->drawUi(ctx);

    bool clipping = o.get<ScrollStrip>() != nullptr;
    if (clipping) {
        PixelRect box = screenBox(ctx.toScreen, frame.min, frame.max);
        // A nested strip can only narrow the clip. The canvas is given a pointer into `clips_`,
        // which a push may reallocate, so setClip() has to follow each push and pop.
        clips_.push_back(clips_.empty() ? box : intersect(clips_.back(), box));
        canvas_->setClip(&clips_.back());
    }
    for (Object* ch : o.children())
        if (ch->activeSelf() && !ch->removalRequested()) walk(*ch, UiLayout::child(frame, *ch), in);
    if (clipping) {
        clips_.pop_back();
        canvas_->setClip(clips_.empty() ? nullptr : &clips_.back());
    }
}

}  // namespace kv
