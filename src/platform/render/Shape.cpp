/*
 * Builds shapes by value, setting only the fields their kind needs and leaving the rest at their
 * defaults for the chained setters to change. Most of these just store their arguments; `polygon`
 * also prepares the fill, so that painting need not repeat that work each frame.
 */
#include "platform/render/Shape.h"
#include "platform/render/Outline.h"

namespace kv {

Shape Shape::circle(float radius, Color fill, Vec2 center) {
    Shape s;
    s.kind = Kind::Circle;
    s.radius = radius;
    s.fill = fill;
    s.center = center;
    return s;
}

Shape Shape::polygon(std::vector<Vec2> points, Color fill) {
    Shape s;
    s.kind = Kind::Polygon;
    s.fill = fill;
    // Has to run before the points are moved away. A convex outline leaves `triangles` empty.
    if (!Outline::isConvex(points)) s.triangles = Outline::triangulate(points);
    s.points = std::move(points);
    return s;
}

Shape Shape::regular(int sides, float radius, Color fill, float rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // Four sides at 90 degrees put corners at 90, 180, 270 and 360, a diamond standing on its
        // tip; a rotation of 45 gives an upright square.
        float a = (rotationDeg + 360.f * static_cast<float>(i) / static_cast<float>(sides)) * kDegToRad;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return polygon(std::move(pts), fill);
}

Shape Shape::ring(float innerRadius, float outerRadius, Color fill) {
    Shape s;
    s.kind = Kind::Ring;
    s.innerRadius = innerRadius;
    s.radius = outerRadius;
    s.fill = fill;
    return s;
}

Shape Shape::line(std::vector<Vec2> points, float width, Color color, bool closed) {
    Shape s;
    s.kind = Kind::Line;
    s.points = std::move(points);
    s.lineWidth = width;
    s.fill = color;
    s.closed = closed;
    return s;
}

Shape Shape::rect(Vec2 size, Color fill, Vec2 center, float cornerRadius) {
    Shape s;
    s.kind = Kind::Rect;
    s.size = size;
    s.fill = fill;
    s.center = center;
    s.cornerRadius = cornerRadius;
    return s;
}

Shape Shape::verticalGradient(Vec2 size, Color top, Color bottom, Vec2 center) {
    Shape s = rect(size, top, center);
    // `rect` has already stored the top colour as `fill`.
    s.fillEnd = bottom;
    s.gradient = true;
    return s;
}

Shape Shape::radialGradient(float radius, Color inner, Color outer, Vec2 center) {
    Shape s;
    s.kind = Kind::RadialGradient;
    s.radius = radius;
    s.fill = inner;
    s.fillEnd = outer;
    s.center = center;
    return s;
}

}  // namespace kv
