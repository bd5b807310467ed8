#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace kv {

enum class ShapeKind { Circle, Box, Polygon };

// A collider in its body's frame. Defaults make a unit circle / unit box, so a
// definition only names what differs.
struct ColliderDef {
    std::string name;
    ShapeKind kind = ShapeKind::Circle;
    float radius = 0.5f;
    Vec2 halfExtents{0.5f, 0.5f};
    // Polygon outline; the collider is its convex hull.
    std::vector<Vec2> points;
    Vec2 offset{};
    float angle = 0.f;
};

}  // namespace kv
