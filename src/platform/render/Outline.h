#pragma once
// Outlines of the drawn shapes as point lists, and the triangles that fill
// them. Shape code builds its outline in local units, maps it to pixels and
// hands it to the canvas.
#include <span>
#include <vector>
#include "platform/core/Math.h"

namespace kv {

class Outline {
public:
    // Unit circle points (cos, sin) for a segment count, computed once per count.
    static const std::vector<Vec2>& unitCircle(int segments);
    // Enough segments that a circle of this radius in pixels looks round.
    static int segmentsFor(float radiusPixels);

    static void circle(Vec2 center, float radius, int segments, std::vector<Vec2>& out);
    // An arc from startDeg, sweeping sweepDeg anticlockwise (negative: clockwise).
    static void arc(Vec2 center, float radius, float startDeg, float sweepDeg, int segments, std::vector<Vec2>& out);
    static void roundedRect(Vec2 min, Vec2 max, float cornerRadius, int cornerSegments, std::vector<Vec2>& out);

    // Twice the signed area (positive: anticlockwise in y-up coordinates).
    static float signedArea2(std::span<const Vec2> pts);
    static bool isConvex(std::span<const Vec2> pts);
    // Triangles (index triples) covering a simple polygon, by ear clipping.
    static std::vector<int> triangulate(std::span<const Vec2> pts);
};

}  // namespace kv
