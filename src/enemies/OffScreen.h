#pragma once
// Where a shot that missed everything stops existing: beyond the visible area
// by more than a margin. Missiles, bombs and the enemies' small lasers all
// coast on in a straight line, so each is removed once it is that far out.
#include <cmath>
#include "platform/core/Camera.h"
#include "platform/core/Math.h"

struct OffScreen {
    static constexpr float kMargin = 1.5f;  // world units beyond the visible area

    static bool beyond(const kv::Camera& cam, kv::Vec2 p) {
        float halfH = cam.halfHeight();
        float halfW = halfH * cam.screenSize.x / cam.screenSize.y;
        kv::Vec2 d = p - cam.center;
        return std::abs(d.x) > halfW + kMargin || std::abs(d.y) > halfH + kMargin;
    }
};
