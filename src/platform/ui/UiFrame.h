#pragma once
// Where one UI element is this frame: its rectangle in its own units and the
// map from those units to canvas units (reference pixels, y up, origin at the
// centre of the 1080 x 1920 reference screen).
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace kv {

struct UiFrame {
    Affine2 toCanvas;
    Vec2 min, max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2; }
    bool contains(Vec2 local) const { return local.x >= min.x && local.y >= min.y && local.x <= max.x && local.y <= max.y; }
    Vec2 toLocal(Vec2 canvasPoint) const { return toCanvas.inverse().apply(canvasPoint); }
};

}  // namespace kv
