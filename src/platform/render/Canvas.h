#pragma once
// The painter every drawable uses: filled outlines, strokes, glows, soft dots
// and text, in pixels of the current viewport (y down). It turns them into
// triangles, smooths their edges with a one-pixel fade, and hands them to the
// renderer in as few batches as the drawing order allows.
#include <span>
#include <string_view>
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/BlendMode.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Vertex.h"

namespace kv {

class Renderer;

class Canvas {
public:
    explicit Canvas(Renderer& renderer) : renderer_(&renderer) {}
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Renderer& renderer() const { return *renderer_; }
    // Edges fade over one pixel instead of stair-stepping.
    bool antialias = true;

    // A filled outline. Without triangles the outline must be convex (it is
    // filled as a fan); concave outlines pass their triangulation. A fill whose
    // edge a rim will cover skips the edge fade.
    void fill(std::span<const Vec2> outline, Color c, BlendMode mode = BlendMode::Alpha,
              std::span<const int> triangles = {}, bool smoothEdge = true);
    // A fan from a centre colour to a rim colour: radial gradients, soft lights.
    void fillRadial(Vec2 center, Color inner, std::span<const Vec2> rim, Color outer,
                    BlendMode mode = BlendMode::Alpha);
    // Triangles with a colour per point (gradients). No edge smoothing.
    void fillColored(std::span<const Vec2> points, std::span<const Color> colors, std::span<const int> triangles,
                     BlendMode mode = BlendMode::Alpha);
    // A line of the given width along the points, centred on them.
    void stroke(std::span<const Vec2> points, bool closed, float width, Color c, BlendMode mode = BlendMode::Alpha);
    // A soft additive halo that fades out over `width` pixels outside a closed outline.
    void glow(std::span<const Vec2> outline, float width, Color c);
    // A round dot that fades from its centre: particles and stars.
    void softDot(Vec2 center, float radius, Color c, BlendMode mode = BlendMode::Additive);
    // A streak from a to b, widest in the middle: sparks.
    void streak(Vec2 a, Vec2 b, float width, Color c, BlendMode mode = BlendMode::Additive);
    void line(Vec2 a, Vec2 b, float width, Color c);

    // One line of text over a quad (see Renderer::drawText).
    void text(std::string_view utf8, float px, bool bold, const Vec2 (&corners)[4], Color c);
    void setClip(const PixelRect* r);

    // Sends what is batched to the renderer.
    void flush();
    // Triangles handed to the renderer since the canvas was made (for the benchmark).
    std::size_t trianglesSent() const { return trianglesSent_; }

private:
    void use(BlendMode mode);
    int vertex(Vec2 p, Rgba8 c) {
        verts_.push_back({p, c, {}});
        return static_cast<int>(verts_.size()) - 1;
    }
    void quad(int a, int b, int c, int d) { idx_.insert(idx_.end(), {a, b, c, a, c, d}); }
    // Outward offset directions (miter vectors) of each point, into normals_.
    // A shape's fill edge, rim and glow share one outline: worked out once.
    void normals(std::span<const Vec2> pts, bool closed);
    // Rows of points pushed outward by each offset, joined into bands.
    void bands(std::span<const Vec2> pts, bool closed, std::span<const float> offsets, std::span<const Rgba8> colors);

    Renderer* renderer_;
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
    std::vector<Vec2> normals_;
    std::vector<Vec2> normalsOf_;  // the outline normals_ belongs to
    bool normalsClosed_ = false;
    BlendMode mode_ = BlendMode::Alpha;
    std::size_t trianglesSent_ = 0;
};

}  // namespace kv
