/*
 * Paints a runtime's active objects through a camera. One pass gathers enabled drawables and
 * animators, a sort fixes the drawing order, and a last pass builds a context for each drawable.
 * Gathering must finish first, because an object also takes on the animators and alpha of its
 * parents, wherever they stand in the list.
 */
#include "platform/render/WorldPainter.h"
#include <algorithm>
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/Drawable.h"

namespace kv {

// World y points up and screen y down, hence the negated scale. A height of 600 and a half height
// of 5 give 60 pixels per unit, with the view centre in the middle of the viewport.
Affine2 WorldPainter::cameraTransform(const Camera& camera, Vec2 size) {
    float ppu = size.y / (2 * camera.halfHeight());
    Vec2 c = camera.viewCenter();
    return {ppu, 0, 0, -ppu, size.x / 2 - c.x * ppu, size.y / 2 + c.y * ppu};
}

Affine2 WorldPainter::objectTransform(const Object& o) {
    Vec3 p = o.position();
    Quat q = o.rotation();
    Vec3 s = o.lossyScale();
    return Affine2::fromAxes(q.rotate({s.x, 0, 0}).xy(), q.rotate({0, s.y, 0}).xy(), p.xy());
}

void WorldPainter::paint(Runtime& rt, Canvas& canvas, const Camera& camera, Vec2 viewportSize) {
    items_.clear();
    animators_.clear();
    const auto& objects = rt.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object& o = *objects[i];
        if (o.removed() || !o.activeInHierarchy()) continue;
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* d = dynamic_cast<Drawable*>(c.get()))
                items_.push_back({o.position().z, o.sortingOrder, i, d});
            else if (auto* a = dynamic_cast<Animator*>(c.get()))
                animators_[&o] = a;
        }
    }
    // Larger z is drawn first and so lies behind; then lower sorting order, then place in the
    // object list, which keeps overlapping objects from swapping between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });

    const Affine2 cam = cameraTransform(camera, viewportSize);
    const float ppu = viewportSize.y / (2 * camera.halfHeight());
    for (const Item& it : items_) {
        const Object& o = it.drawable->object();
        DrawContext ctx;
        Affine2 world = objectTransform(o);
        Vec3 s = o.lossyScale();
        // Widths need a single factor, so the two axes are averaged without sign: scale (2, -1) at
        // 60 gives 90.
        ctx.pixelsPerUnit = ppu * (std::fabs(s.x) + std::fabs(s.y)) / 2;
        float alpha = 1;
        // Climbs from the object to its root. Alphas and tints multiply, so 0.5 under 0.5 gives
        // 0.25, while the strongest flash wins.
        for (const Object* up = &o; up; up = up->parent()) {
            alpha *= up->alpha;
            if (animators_.empty()) continue;
            auto found = animators_.find(up);
            if (found == animators_.end()) continue;
            const Animator& an = *found->second;
            alpha *= an.alpha();
            ctx.flash = std::max(ctx.flash, an.flash());
            Color t = an.tint();
            ctx.tint = {ctx.tint.r * t.r, ctx.tint.g * t.g, ctx.tint.b * t.b, ctx.tint.a * t.a};
            if (an.scale() != 1.f) {
                // Scaling about the animated ancestor's own position moves its children in or out
                // with it, instead of growing each in place.
                Vec2 pivot = up->position().xy();
                world = Affine2::translate(pivot) * Affine2::scale({an.scale(), an.scale()}) *
                        Affine2::translate(-pivot) * world;
                ctx.pixelsPerUnit *= an.scale();
            }
        }
        ctx.alpha = alpha;
        if (alpha <= 0) continue;
        ctx.toScreen = cam * world;
        ctx.worldToScreen = cam;
        it.drawable->draw(canvas, ctx);
    }
}

}  // namespace kv
