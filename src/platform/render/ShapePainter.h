#pragma once
// Turns one Shape into canvas calls through a draw context. Keeps its scratch
// buffers between calls; drawing happens on the main thread only.
#include <vector>
#include "platform/render/DrawContext.h"
#include "platform/render/Shape.h"

namespace kv {

class Canvas;

class ShapePainter {
public:
    // The painter shared by every shape renderer and UI image.
    static ShapePainter& shared();
    // `tint` multiplies the shape's colours (a renderer's sprite colour).
    void draw(Canvas& canvas, const Shape& s, const DrawContext& ctx, Color tint = {1, 1, 1, 1});

private:
    void mapPoints(const DrawContext& ctx);
    std::vector<Vec2> local_, screen_, outer_, inner_;
    std::vector<Color> colors_;
    std::vector<int> tris_;
};

}  // namespace kv
