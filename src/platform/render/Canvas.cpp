/*
 * Turns shapes into coloured triangles that pile up in one shared vertex list and one index list,
 * sent together as a batch. A drawing method rejects input with nothing to show, calls use() to
 * settle the blend mode, and only then appends vertices and indices. Strokes, glows and the soft
 * edges of fills all go through bands(), which pushes an outline outward along the vectors worked
 * out by normals(). Text and clip changes bypass the batch, so they flush it first to keep the
 * drawing order.
 */
#include "platform/render/Canvas.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"

namespace kv {

namespace {
constexpr float kFeather = 1.f;      // pixels of fading edge
constexpr float kMaxMiter = 3.f;     // sharp corners are cut short at this many widths
// Checked before a shape is added, not while it grows, so a batch can pass this by the size of its
// last shape.
constexpr std::size_t kBatchVertices = 60000;

// Scales the colour's own alpha instead of replacing it: alpha 0.5 with a = 0.35 gives 0.175.
Rgba8 withAlpha(Color c, float a) { return Rgba8::from({c.r, c.g, c.b, c.a * a}); }
}  // namespace

// Leftover triangles are sent here, so the renderer must still exist if anything is batched.
Canvas::~Canvas() { flush(); }

// Must run before a shape reads verts_.size() as its base index: a flush empties the list, and a
// base taken earlier would point past the new vertices.
void Canvas::use(BlendMode mode) {
    if (mode != mode_ || verts_.size() > kBatchVertices) {
        // Flush comes first because it draws the old triangles with the old mode_.
        flush();
        mode_ = mode;
    }
}

void Canvas::flush() {
    if (!idx_.empty()) {
        renderer_->drawTriangles(verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                                 static_cast<int>(idx_.size()), mode_);
        trianglesSent_ += idx_.size() / 3;
    }
    // The cached normals survive a flush, since they hold directions and no vertex indices.
    verts_.clear();
    idx_.clear();
}

void Canvas::normals(std::span<const Vec2> p, bool closed) {
    const std::size_t n = p.size();
    // An exact byte match of the points, with the same closed flag, reuses the last result. Any
    // moved point means a fresh computation.
    if (closed == normalsClosed_ && n == normalsOf_.size() && n > 0 &&
        std::memcmp(p.data(), normalsOf_.data(), n * sizeof(Vec2)) == 0)
        return;
    normalsOf_.assign(p.begin(), p.end());
    normalsClosed_ = closed;
    std::vector<Vec2>& out = normals_;
    out.assign(n, {});
    if (n < 2) return;
    // Outward is to the right of travel for anticlockwise outlines.
    float side = Outline::signedArea2(p) >= 0 ? 1.f : -1.f;
    // An open run has no inside, so its winding must not flip the side.
    if (!closed) side = 1.f;
    // Unit normal of the edge from i to j. For the square (0,0), (10,0), (10,10), (0,10) side is 1
    // and the first edge gives (0,-1), away from the interior. Edges too short to divide by take
    // the fallback.
    auto edgeNormal = [&](std::size_t i, std::size_t j, Vec2 fallback) {
        Vec2 e = p[j] - p[i];
        float len = e.length();
        if (len < 1e-6f) return fallback;
        return Vec2{e.y / len, -e.x / len} * side;
    };
    // A starting normal for runs of coincident points.
    Vec2 prev{0, 0};
    for (std::size_t i = 0; i + 1 < n && prev == Vec2{0, 0}; ++i) prev = edgeNormal(i, i + 1, {0, 0});
    // When all points coincide, any unit vector will do; it keeps the offset rows apart.
    if (prev == Vec2{0, 0}) prev = {0, -1};
    Vec2 incoming = closed ? edgeNormal(n - 1, 0, prev) : prev;
    for (std::size_t i = 0; i < n; ++i) {
        bool last = i + 1 == n;
        Vec2 outgoing = last ? (closed ? edgeNormal(i, 0, incoming) : incoming) : edgeNormal(i, i + 1, incoming);
        // The first point of an open run has no edge before it, so it uses its own edge twice and
        // the end is cut square.
        if (!closed && i == 0) incoming = outgoing;
        Vec2 m = incoming + outgoing;
        float ml = m.length();
        // The line doubles back on itself and the two normals cancel, leaving no direction to
        // normalise.
        if (ml < 1e-4f) {
            out[i] = outgoing;
        } else {
            m = m / ml;
            float cosHalf = Vec2::dot(m, outgoing);
            // Lengthening by 1 / cosHalf keeps the band equally wide along both edges. At a right
            // angle cosHalf is about 0.707 and the vector about 1.414 long; below 1/3 the length
            // stays at kMaxMiter.
            out[i] = m * std::min(kMaxMiter, 1.f / std::max(cosHalf, 1.f / kMaxMiter));
        }
        incoming = outgoing;
    }
}

// Offsets and colors must have equal length. Each point gets its rows side by side, so row r of
// point i sits at base + i * rows + r. A closed outline of 4 points with 2 rows makes 8 vertices
// and 24 indices.
void Canvas::bands(std::span<const Vec2> p, bool closed, std::span<const float> offsets,
                   std::span<const Rgba8> colors) {
    normals(p, closed);
    const int n = static_cast<int>(p.size());
    const int rows = static_cast<int>(offsets.size());
    const int base = static_cast<int>(verts_.size());
    verts_.resize(verts_.size() + static_cast<std::size_t>(n) * rows);
    // Taken after the resize, which may move the storage.
    Vertex* v = verts_.data() + base;
    for (int i = 0; i < n; ++i)
        for (int r = 0; r < rows; ++r) *v++ = {p[i] + normals_[i] * offsets[r], colors[r], {}};
    // A closed outline has one more segment, joining the last point to the first; the % n below
    // wraps it.
    const int segments = closed ? n : n - 1;
    const std::size_t first = idx_.size();
    idx_.resize(first + static_cast<std::size_t>(segments) * (rows - 1) * 6);
    int* out = idx_.data() + first;
    for (int i = 0; i < segments; ++i) {
        int a = base + i * rows, b = base + ((i + 1) % n) * rows;
        for (int r = 0; r + 1 < rows; ++r) {
            const int q[6] = {a + r, a + r + 1, b + r + 1, a + r, b + r + 1, b + r};
            std::memcpy(out, q, sizeof q);
            out += 6;
        }
    }
}

void Canvas::fill(std::span<const Vec2> outline, Color c, BlendMode mode, std::span<const int> triangles,
                  bool smoothEdge) {
    if (outline.size() < 3 || c.a <= 0) return;
    use(mode);
    Rgba8 solid = Rgba8::from(c);
    int base = static_cast<int>(verts_.size());
    for (Vec2 p : outline) vertex(p, solid);
    if (triangles.empty()) {
        // Fan around the first point: four points give (0,1,2) and (0,2,3).
        for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) idx_.insert(idx_.end(), {base, base + i, base + i + 1});
    } else {
        // The caller's indices count from the start of the outline, so they are shifted to where
        // it landed in the batch.
        for (int t : triangles) idx_.push_back(base + t);
    }
    if (antialias && smoothEdge) {
        // The fade begins on the outline and lies outside it, so the solid area keeps its full
        // size.
        const float offsets[] = {0.f, kFeather};
        const Rgba8 colors[] = {solid, withAlpha(c, 0)};
        bands(outline, true, offsets, colors);
    }
}

void Canvas::fillRadial(Vec2 center, Color inner, std::span<const Vec2> rim, Color outer, BlendMode mode) {
    if (rim.size() < 3 || (inner.a <= 0 && outer.a <= 0)) return;
    use(mode);
    int c = vertex(center, Rgba8::from(inner));
    Rgba8 edge = Rgba8::from(outer);
    int base = static_cast<int>(verts_.size());
    for (Vec2 p : rim) vertex(p, edge);
    int n = static_cast<int>(rim.size());
    for (int i = 0; i < n; ++i) idx_.insert(idx_.end(), {c, base + i, base + (i + 1) % n});
    // A rim that is already clear has no hard edge to soften.
    if (antialias && outer.a > 0) {
        const float offsets[] = {0.f, kFeather};
        const Rgba8 colors[] = {edge, withAlpha(outer, 0)};
        bands(rim, true, offsets, colors);
    }
}

void Canvas::fillColored(std::span<const Vec2> points, std::span<const Color> colors, std::span<const int> triangles,
                         BlendMode mode) {
    if (points.empty() || triangles.empty()) return;
    use(mode);
    int base = static_cast<int>(verts_.size());
    // Points beyond the last colour repeat it: with 2 colours, points 2 and up take colour 1. At
    // least one colour is required.
    for (std::size_t i = 0; i < points.size(); ++i) vertex(points[i], Rgba8::from(colors[std::min(i, colors.size() - 1)]));
    for (int t : triangles) idx_.push_back(base + t);
}

void Canvas::stroke(std::span<const Vec2> points, bool closed, float width, Color c, BlendMode mode) {
    if (points.size() < 2 || width <= 0 || c.a <= 0) return;
    use(mode);
    // Lines thinner than a pixel are drawn a pixel wide and fainter.
    float strength = std::min(1.f, width);
    // Never below half a pixel. A width of 0.4 gives h = 0.5 and strength 0.4.
    float h = std::max(width, 1.f) / 2;
    Rgba8 solid = withAlpha(c, strength), clear = withAlpha(c, 0);
    if (antialias && width <= 2.f) {
        // A thin line is a ridge: solid along the middle, fading to both sides.
        const float offsets[] = {-h - kFeather, 0.f, h + kFeather};
        const Rgba8 colors[] = {clear, solid, clear};
        bands(points, closed, offsets, colors);
    } else if (antialias) {
        // The core keeps the full width and the fade is added outside: width 4 gives rows at -3,
        // -2, 2 and 3.
        const float offsets[] = {-h - kFeather, -h, h, h + kFeather};
        const Rgba8 colors[] = {clear, solid, solid, clear};
        bands(points, closed, offsets, colors);
    } else {
        const float offsets[] = {-h, h};
        const Rgba8 colors[] = {solid, solid};
        bands(points, closed, offsets, colors);
    }
}

void Canvas::glow(std::span<const Vec2> outline, float width, Color c) {
    if (outline.size() < 3 || width <= 0 || c.a <= 0) return;
    use(BlendMode::Additive);
    // Light falls off fast near the edge and then slowly: two bands, one for a narrow glow.
    if (width < 6) {
        const float offsets[] = {0.f, width};
        const Rgba8 colors[] = {withAlpha(c, 0.7f), withAlpha(c, 0)};
        bands(outline, true, offsets, colors);
        return;
    }
    // A width of 10 puts rows at 0, 3 and 10, with alpha dropping from full to 0.35 to nothing.
    const float offsets[] = {0.f, width * 0.3f, width};
    const Rgba8 colors[] = {withAlpha(c, 1), withAlpha(c, 0.35f), withAlpha(c, 0)};
    bands(outline, true, offsets, colors);
}

void Canvas::softDot(Vec2 center, float radius, Color c, BlendMode mode) {
    if (radius <= 0 || c.a <= 0) return;
    use(mode);
    int mid = vertex(center, Rgba8::from(c));
    Rgba8 core = withAlpha(c, 0.6f), edge = withAlpha(c, 0);
    if (radius < 8) {
        // Small dots: a plain fade from the centre is all the eye can tell.
        const auto& unit = Outline::unitCircle(radius < 3 ? 4 : 8);
        int n = static_cast<int>(unit.size());
        int base = static_cast<int>(verts_.size());
        for (Vec2 u : unit) vertex(center + u * radius, edge);
        for (int i = 0; i < n; ++i) idx_.insert(idx_.end(), {mid, base + i, base + (i + 1) % n});
        return;
    }
    // A bright core out to half the radius, then a fade.
    const auto& unit = Outline::unitCircle(16);
    int n = static_cast<int>(unit.size());
    int base = static_cast<int>(verts_.size());
    for (Vec2 u : unit) {
        // The inner ring, at 0.45 of the radius, still has 60% of the alpha.
        vertex(center + u * (radius * 0.45f), core);
        vertex(center + u * radius, edge);
    }
    for (int i = 0; i < n; ++i) {
        // Core and edge vertices alternate, so a is a core point and a + 1 the edge point beyond
        // it. The last step wraps to the first pair.
        int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
        idx_.insert(idx_.end(), {mid, a, b});
        quad(a, a + 1, b + 1, b);
    }
}

void Canvas::streak(Vec2 a, Vec2 b, float width, Color c, BlendMode mode) {
    if (c.a <= 0) return;
    use(mode);
    Vec2 d = b - a;
    float len = d.length();
    if (len < 1e-3f) {
        // Too short to have a direction, so a round dot stands in, with the width as its radius.
        softDot(a, width, c, mode);
        return;
    }
    Vec2 n = Vec2{-d.y, d.x} / len * (width / 2);
    // The widest and only solid point lies 60% of the way to b. The four outer points are clear,
    // so the streak needs no separate edge fade.
    Vec2 mid = a + d * 0.6f;
    Rgba8 solid = Rgba8::from(c), clear = withAlpha(c, 0);
    int ta = vertex(a, clear), tb = vertex(b, clear);
    int m = vertex(mid, solid), l = vertex(mid + n, clear), r = vertex(mid - n, clear);
    idx_.insert(idx_.end(), {ta, l, m, ta, m, r, m, l, tb, m, tb, r});
}

void Canvas::line(Vec2 a, Vec2 b, float width, Color c) {
    const Vec2 pts[] = {a, b};
    stroke(pts, false, width, c);
}

void Canvas::text(std::string_view utf8, float px, bool bold, const Vec2 (&corners)[4], Color c) {
    if (utf8.empty() || c.a <= 0) return;
    // Shapes drawn earlier must reach the renderer before the text, or they would cover it.
    flush();
    renderer_->drawText(utf8, px, bold, corners, c);
}

void Canvas::setClip(const PixelRect* r) {
    // What is batched was drawn under the old clip and has to be sent before it changes.
    flush();
    renderer_->setClip(r);
}

}  // namespace kv
