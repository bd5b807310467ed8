#pragma once
// A rectangle of whole pixels, origin top-left.
namespace kv {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace kv
