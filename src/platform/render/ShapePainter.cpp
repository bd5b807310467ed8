/*
 * Builds a shape's outline in local units, maps it to pixels and issues canvas calls from back to
 * front: glow, then fill, then rim. Points go through the context's full transform, while widths
 * and radii used for detail are scaled by `pixelsPerUnit`. The scratch vectors are overwritten by
 * each draw, so one draw on a painter must end before the next begins.
 */
#include "platform/render/ShapePainter.h"
#include <algorithm>
#include "platform/render/Canvas.h"
#include "platform/render/Outline.h"

namespace kv {

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ShapePainter& ShapePainter::shared() {
    static ShapePainter painter;
    return painter;
}

// Keeps length and order, so triangle indices made for the local points also fit the screen
// points.
void ShapePainter::mapPoints(const DrawContext& ctx) {
    screen_.resize(local_.size());
    for (std::size_t i = 0; i < local_.size(); ++i) screen_[i] = ctx.toScreen.apply(local_[i]);
}

void ShapePainter::draw(Canvas& canvas, const Shape& s, const DrawContext& ctx, Color tint) {
    const float ppu = ctx.pixelsPerUnit;
    const BlendMode mode = s.additive ? BlendMode::Additive : BlendMode::Alpha;
    const Color fill = ctx.apply(mul(s.fill, tint));
    const Color rim = ctx.apply(mul(s.rim, tint));
    const Color glow = ctx.apply(mul(s.glow, tint));
    // A rim or glow faded to zero alpha counts as absent, whatever its width; the fills below are
    // told whether a rim will follow.
    const bool hasRim = s.rimWidth > 0 && rim.a > 0;
    const bool hasGlow = s.glowWidth > 0 && glow.a > 0;
    local_.clear();

    switch (s.kind) {
    case Shape::Kind::Circle:
    case Shape::Kind::RadialGradient: {
        // The segment count follows the radius in pixels, so detail depends on the size on screen.
        Outline::circle(s.center, s.radius, Outline::segmentsFor(s.radius * ppu), local_);
        mapPoints(ctx);
        if (hasGlow) canvas.glow(screen_, s.glowWidth * ppu, glow);
        if (s.kind == Shape::Kind::RadialGradient)
            canvas.fillRadial(ctx.toScreen.apply(s.center), fill, screen_, ctx.apply(mul(s.fillEnd, tint)), mode);
        else
            canvas.fill(screen_, fill, mode, {}, !hasRim);
        if (hasRim) canvas.stroke(screen_, true, s.rimWidth * ppu, rim, mode);
        break;
    }
    case Shape::Kind::Polygon: {
        if (s.points.size() < 3) break;
        local_.assign(s.points.begin(), s.points.end());
        mapPoints(ctx);
        if (hasGlow) canvas.glow(screen_, s.glowWidth * ppu, glow);
        // The stored indices refer to `s.points` in its original order, which the mapping keeps.
        canvas.fill(screen_, fill, mode, s.triangles, !hasRim);
        if (hasRim) canvas.stroke(screen_, true, s.rimWidth * ppu, rim, mode);
        break;
    }
    case Shape::Kind::Ring: {
        const int segs = Outline::segmentsFor(s.radius * ppu);
        // A full turn in either direction is a closed ring; anything less is an arc with two open
        // ends.
        const bool full = std::fabs(s.arcSweep) >= 360.f;
        // Overwrites `local_` and `screen_`, hence the copy into `out`. Both edges use the same
        // segment count, so point i of one faces point i of the other, as the band below needs.
        auto edge = [&](float radius, std::vector<Vec2>& out) {
            local_.clear();
            if (full) Outline::circle(s.center, radius, segs, local_);
            else Outline::arc(s.center, radius, s.arcStart, s.arcSweep, segs, local_);
            mapPoints(ctx);
            out.assign(screen_.begin(), screen_.end());
        };
        edge(s.radius, outer_);
        edge(s.innerRadius, inner_);
        const int n = static_cast<int>(outer_.size());
        if (hasGlow && full) canvas.glow(outer_, s.glowWidth * ppu, glow);
        // The band between the edges, each edge drawn as a fine line to smooth it.
        screen_.assign(outer_.begin(), outer_.end());
        // Outer points keep indices 0 to n - 1 and inner points follow from n.
        screen_.insert(screen_.end(), inner_.begin(), inner_.end());
        tris_.clear();
        // Two triangles per segment. In a full ring with n = 4, the last step has i = 3 and j = 0,
        // giving 3, 0, 4 and 3, 4, 7, which closes the band; an arc stops one segment earlier.
        for (int i = 0, segments = full ? n : n - 1; i < segments; ++i) {
            int j = (i + 1) % n;
            tris_.insert(tris_.end(), {i, j, n + j, i, n + j, n + i});
        }
        colors_.assign(1, fill);
        canvas.fillColored(screen_, colors_, tris_, mode);
        Color edgeColor = hasRim ? rim : fill;
        float edgeWidth = hasRim ? s.rimWidth * ppu : 1.f;
        canvas.stroke(outer_, full, edgeWidth, edgeColor, mode);
        canvas.stroke(inner_, full, edgeWidth, edgeColor, mode);
        break;
    }
    case Shape::Kind::Line: {
        if (s.points.size() < 2) break;
        local_.assign(s.points.begin(), s.points.end());
        mapPoints(ctx);
        float w = s.lineWidth * ppu;
        if (hasGlow) {
            Color faint = glow;
            faint.a *= 0.3f;
            // Two faint strokes overlap, so the light is stronger near the line: a width of 4 and
            // a glow of 3 pixels give strokes of 10 and 7. They add light even when the shape
            // itself is alpha blended.
            canvas.stroke(screen_, s.closed, w + 2 * s.glowWidth * ppu, faint, BlendMode::Additive);
            canvas.stroke(screen_, s.closed, w + s.glowWidth * ppu, faint, BlendMode::Additive);
        }
        canvas.stroke(screen_, s.closed, w, fill, mode);
        break;
    }
    case Shape::Kind::Rect: {
        Vec2 half = s.size / 2;
        // Corners can't exceed half the shorter side: a 2 x 1 rectangle asking for 0.8 gets 0.5.
        float r = std::min(s.cornerRadius, std::min(half.x, half.y));
        // Roughly one segment per 3 pixels of radius, from 2 to 12; 15 pixels give 5.
        int cornerSegs = std::clamp(static_cast<int>(r * ppu / 3), 2, 12);
        Outline::roundedRect(s.center - half, s.center + half, r, cornerSegs, local_);
        mapPoints(ctx);
        if (hasGlow) canvas.glow(screen_, s.glowWidth * ppu, glow);
        if (s.gradient) {
            Color bottom = ctx.apply(mul(s.fillEnd, tint));
            colors_.resize(local_.size());
            for (std::size_t i = 0; i < local_.size(); ++i) {
                // Local y points up, so t is 0 at the top edge and 1 at the bottom. With centre 0
                // and height 2, a point at y = 0.5 gets 0.25. Zero height uses the top colour
                // instead of dividing by zero.
                float t = s.size.y > 0 ? (s.center.y + half.y - local_[i].y) / s.size.y : 0;
                colors_[i] = {lerp(fill.r, bottom.r, t), lerp(fill.g, bottom.g, t), lerp(fill.b, bottom.b, t),
                              lerp(fill.a, bottom.a, t)};
            }
            tris_.clear();
            // A fan from point 0 covers the outline because a rounded rectangle is convex.
            for (int i = 1; i + 1 < static_cast<int>(local_.size()); ++i) tris_.insert(tris_.end(), {0, i, i + 1});
            canvas.fillColored(screen_, colors_, tris_, mode);
        } else {
            canvas.fill(screen_, fill, mode, {}, !hasRim);
        }
        if (hasRim) canvas.stroke(screen_, true, s.rimWidth * ppu, rim, mode);
        break;
    }
    }
}

}  // namespace kv
