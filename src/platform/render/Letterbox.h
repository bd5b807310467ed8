#pragma once
// The portrait frame inside any window: the largest 9:16 rectangle, centred.
// The bars around it stay black.
#include <algorithm>
#include <cmath>
#include "platform/core/Math.h"
#include "platform/render/PixelRect.h"

namespace kv {

struct Letterbox {
    static constexpr float kAspect = 9.f / 16.f;  // width / height

    static PixelRect fit(Vec2 output) {
        float w = output.x, h = output.y;
        if (w <= 0 || h <= 0) return {0, 0, 0, 0};
        if (w / h > kAspect) w = h * kAspect;
        else h = w / kAspect;
        int iw = std::max(1, static_cast<int>(std::lround(w))), ih = std::max(1, static_cast<int>(std::lround(h)));
        return {static_cast<int>(output.x - iw) / 2, static_cast<int>(output.y - ih) / 2, iw, ih};
    }
};

}  // namespace kv
