#pragma once
// The orthographic camera: the planet sits at the world origin and the view is
// 9 x 16 world units in the 1080 x 1920 reference screen.
#include "platform/core/Math.h"

namespace kv {

struct Camera {
    static constexpr float kHalfHeight = 8.f;
    Vec2 center{0, 0};
    Vec2 shakeOffset{0, 0};      // added while drawing (camera shake)
    Vec2 screenSize{1080, 1920}; // pixels of the window's drawable area

    float halfHeight() const { return kHalfHeight; }
    float pixelsPerUnit() const { return screenSize.y / (2 * kHalfHeight); }
    Vec2 viewCenter() const { return center + shakeOffset; }
    Vec2 screenToWorld(Vec2 px) const {
        float ppu = pixelsPerUnit();
        return {center.x + (px.x - screenSize.x / 2) / ppu, center.y - (px.y - screenSize.y / 2) / ppu};
    }
    Vec2 worldToScreen(Vec2 w) const {
        float ppu = pixelsPerUnit();
        Vec2 c = viewCenter();
        return {screenSize.x / 2 + (w.x - c.x) * ppu, screenSize.y / 2 - (w.y - c.y) * ppu};
    }
};

}  // namespace kv
