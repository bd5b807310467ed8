#pragma once
// One vector shape of a ShapeRenderer, in the object's local units: a circle,
// polygon, ring (or arc of one), line, rectangle (rounded, optionally a
// vertical gradient) or radial gradient, with a fill, a rim and a glow.
#include <string>
#include <vector>
#include "platform/core/Math.h"

namespace kv {

struct Shape {
    enum class Kind { Circle, Polygon, Ring, Line, Rect, RadialGradient };

    Kind kind = Kind::Circle;
    std::string name;  // to find a part again (a light to recolour, a crack to show)
    bool visible = true;
    bool additive = false;  // the whole shape is light (lasers, flames)

    Vec2 center{};
    float radius = 0.5f;       // circle, ring (outer), radial gradient
    float innerRadius = 0.f;   // ring
    float arcStart = 90.f;     // ring: degrees, anticlockwise from +x
    float arcSweep = 360.f;    // ring: degrees; negative runs clockwise
    Vec2 size{1, 1};           // rect
    float cornerRadius = 0.f;  // rect
    std::vector<Vec2> points;  // polygon outline, line points
    bool closed = false;       // line
    float lineWidth = 0.05f;   // line, in local units

    Color fill{1, 1, 1, 1};
    Color fillEnd{1, 1, 1, 0};  // rect: bottom colour, radial gradient: edge colour
    bool gradient = false;      // rect: blend top (fill) to bottom (fillEnd)
    Color rim{1, 1, 1, 1};
    float rimWidth = 0.f;       // local units; 0: none
    Color glow{1, 1, 1, 0.5f};
    float glowWidth = 0.f;      // local units; 0: none

    std::vector<int> triangles;  // polygon fill, worked out once when the shape is made

    static Shape circle(float radius, Color fill, Vec2 center = {});
    static Shape polygon(std::vector<Vec2> points, Color fill);
    static Shape regular(int sides, float radius, Color fill, float rotationDeg = 90.f);
    static Shape ring(float innerRadius, float outerRadius, Color fill);
    static Shape line(std::vector<Vec2> points, float width, Color color, bool closed = false);
    static Shape rect(Vec2 size, Color fill, Vec2 center = {}, float cornerRadius = 0.f);
    static Shape verticalGradient(Vec2 size, Color top, Color bottom, Vec2 center = {});
    static Shape radialGradient(float radius, Color inner, Color outer, Vec2 center = {});

    Shape& withRim(Color c, float width) { rim = c; rimWidth = width; return *this; }
    Shape& withGlow(Color c, float width) { glow = c; glowWidth = width; return *this; }
    Shape& named(std::string n) { name = std::move(n); return *this; }
    Shape& at(Vec2 c) { center = c; return *this; }
    Shape& asArc(float startDeg, float sweepDeg) { arcStart = startDeg; arcSweep = sweepDeg; return *this; }
    Shape& asLight() { additive = true; return *this; }
};

}  // namespace kv
