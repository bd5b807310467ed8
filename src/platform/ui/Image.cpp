/*
 * Builds one Shape for the chosen look and gives it to the shared painter. Straight fills shrink
 * lo and hi before the shape is built, while radial fills keep the full box and cut the outline
 * around its centre. Angles are in degrees with 90 at the top, and a negative sweep runs
 * clockwise.
 */
#include "platform/ui/Image.h"
#include <algorithm>
#include <cmath>
#include "platform/render/Outline.h"
#include "platform/render/ShapePainter.h"

namespace kv {

namespace {
// The point where a ray from the centre at `deg` leaves a box of half size `half`.
Vec2 boxEdge(Vec2 center, Vec2 half, float deg) {
    float a = deg * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    // Distance along the ray to the left or right side. A ray parallel to that side gets a huge
    // distance, so the other side wins in the min below.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
    // The nearer side is the one hit. For a half size of 100 by 50 at 45 degrees, tx is about 141
    // and ty about 71, giving the point (50, 50) from the centre.
    return center + d * std::min(tx, ty);
}
}  // namespace

void Image::drawUi(const UiDrawContext& ctx) {
    float fill = clamp01(fillAmount);
    if (fill <= 0 || color.a <= 0) return;
    const DrawContext dc = ctx.shapeContext();
    Vec2 lo = ctx.min, hi = ctx.max;
    const Vec2 c = ctx.center();
    const Vec2 half = (hi - lo) / 2;
    // A full radial fill counts as not radial, so a complete rectangle keeps its rounded corners
    // and gradient.
    const bool radial = fillMethod == FillMethod::Radial && fill < 1;
    // Straight fills cut the rectangle the shape is drawn in.
    if (!radial && fill < 1) {
        if (fillMethod == FillMethod::Horizontal) {
            float w = (hi.x - lo.x) * fill;
            if (fillFromEnd) lo.x = hi.x - w;
            else hi.x = lo.x + w;
        } else {
            float h = (hi.y - lo.y) * fill;
            if (fillFromEnd) lo.y = hi.y - h;
            else hi.y = lo.y + h;
        }
    }
    const float sweep = (fillFromEnd ? 360.f : -360.f) * fill;

    Shape s;
    switch (look) {
    case Look::Rect:
        if (radial) {
            // Sample the sweep, adding the box's corners where it passes them so they stay sharp.
            constexpr int kSteps = 48;
            std::vector<float> progress;  // degrees travelled from the top
            for (int i = 0; i <= kSteps; ++i) progress.push_back(std::fabs(sweep) * static_cast<float>(i) / kSteps);
            float k = std::atan2(half.y, half.x) * kRadToDeg;
            for (float corner : {k, 180.f - k, 180.f + k, 360.f - k}) {
                // Converts a corner's angle to degrees travelled from the top; adding 720 keeps
                // fmod's input positive. Clockwise, a corner at 45 is reached after 45 degrees and
                // one at 135 after 315.
                float travelled = sweep < 0 ? std::fmod(90.f - corner + 720.f, 360.f) : std::fmod(corner - 90.f + 720.f, 360.f);
                if (travelled < std::fabs(sweep)) progress.push_back(travelled);
            }
            // The corners were appended after the samples, and the outline needs its points in
            // sweep order.
            std::sort(progress.begin(), progress.end());
            std::vector<Vec2> pts{c};
            for (float t : progress) pts.push_back(boxEdge(c, half, sweep < 0 ? 90.f - t : 90.f + t));
            s = Shape::polygon(std::move(pts), color);
        } else {
            s = Shape::rect(hi - lo, color, (lo + hi) / 2, cornerRadius);
            s.gradient = gradient;
            s.fillEnd = gradientEnd;
        }
        break;
    case Look::Ellipse: {
        Vec2 h2 = (hi - lo) / 2, cc = (lo + hi) / 2;
        std::vector<Vec2> pts;
        int segs = Outline::segmentsFor(std::max(h2.x, h2.y) * dc.pixelsPerUnit);
        if (radial) {
            pts.push_back(c);
            std::vector<Vec2> arc;
            Outline::arc({0, 0}, 1, 90.f, sweep, segs, arc);
            for (Vec2 u : arc) pts.push_back({c.x + u.x * half.x, c.y + u.y * half.y});
        } else {
            for (Vec2 u : Outline::unitCircle(segs)) pts.push_back({cc.x + u.x * h2.x, cc.y + u.y * h2.y});
        }
        s = Shape::polygon(std::move(pts), color);
        break;
    }
    case Look::Ring: {
        float r = std::min(half.x, half.y);
        // A thickness above the radius, such as 16 on a radius of 10, gives an inner radius of 0
        // instead of a negative one.
        s = Shape::ring(std::max(0.f, r - ringThickness), r, color);
        s.center = c;
        if (radial) s.asArc(90.f, sweep);
        break;
    }
    }
    if (rimWidth > 0) s.withRim(rimColor, rimWidth);
    if (glowWidth > 0) s.withGlow(glowColor, glowWidth);
    ShapePainter::shared().draw(*ctx.canvas, s, dc);
}

}  // namespace kv
