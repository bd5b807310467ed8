#pragma once
// A picture of a frame: tightly packed RGBA bytes, top row first.
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"

namespace kv {

struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    void resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    Color color(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return Color::bytes(p[0], p[1], p[2], p[3]);
    }
};

}  // namespace kv
