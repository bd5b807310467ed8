#pragma once
// One corner of a drawn triangle: pixel position, 8-bit colour and a texture
// coordinate (only text uses textures).
#include <cstdint>
#include "platform/core/Math.h"

namespace kv {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba8 from(Color c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
};

struct Vertex {
    Vec2 pos;
    Rgba8 color;
    Vec2 uv;
};

}  // namespace kv
