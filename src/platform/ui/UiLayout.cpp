/*
 * Turns anchors, pivots and local transforms into frames: a matrix to canvas units plus a
 * rectangle measured from the element's pivot. frameOf() climbs from an object to its nearest
 * canvas, then replays child() downward from root(). The painter calls child() itself as it
 * descends, adding animation scales and content offsets that frameOf() leaves out.
 */
#include "platform/ui/UiLayout.h"
#include <algorithm>
#include <vector>
#include "platform/core/Object.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace kv {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiFrame UiLayout::root() {
    Vec2 half{kReferenceWidth / 2, kReferenceHeight / 2};
    return {Affine2{}, -half, half};
}

UiFrame UiLayout::child(const UiFrame& parent, const Object& o) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, extra{0, 0};
    if (const auto* r = o.get<UiRect>()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        extra = r->size;
    }
    Vec2 span = parent.size();
    Vec2 lo = parent.min + mul(anchorMin, span), hi = parent.min + mul(anchorMax, span);
    // Stretched with an inset of 10 under the root frame, `extra` is -20 each way and the size is
    // 1060 by 1900.
    Vec2 size = hi - lo + extra;
    Vec2 pivotAt = lo + mul(hi - lo, pivot) + o.localPosition().xy();
    Quat q = o.localRotation();
    Vec3 s = o.localScale();
    Affine2 local = Affine2::fromAxes(q.rotate({s.x, 0, 0}).xy(), q.rotate({0, s.y, 0}).xy(), pivotAt);
    // The rectangle is relative to the pivot: a width of 100 with a pivot of 0.25 runs from -25 to
    // 75.
    return {parent.toCanvas * local, -mul(pivot, size), mul(Vec2{1, 1} - pivot, size)};
}

UiCanvas* UiLayout::canvasOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->get<UiCanvas>()) return c;
    return nullptr;
}

std::optional<UiFrame> UiLayout::frameOf(const Object& o) {
    std::vector<const Object*> chain;
    for (const Object* p = &o; p; p = p->parent()) {
        if (p->get<UiCanvas>()) {
            UiFrame f = root();
            // The chain was gathered upward, so it is read backwards. The canvas is not in it;
            // asked about the canvas itself, the chain is empty and root() comes back.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = child(f, **it);
            return f;
        }
        chain.push_back(p);
    }
    return std::nullopt;
}

float UiLayout::pixelsPerReference(Vec2 viewport) {
    // The smaller ratio keeps the whole reference visible: 1080 x 2400 gives min(1, 1.25) = 1.
    return std::min(viewport.x / kReferenceWidth, viewport.y / kReferenceHeight);
}

Affine2 UiLayout::canvasToScreen(Vec2 viewport) {
    float s = pixelsPerReference(viewport);
    return {s, 0, 0, -s, viewport.x / 2, viewport.y / 2};
}

}  // namespace kv
