/*
 * Passes the visible shapes to the shared painter, later ones on top, and finds shapes by name.
 */
#include "platform/render/ShapeRenderer.h"
#include "platform/render/ShapePainter.h"

namespace kv {

// The first match wins. Adding shapes can move the vector's storage and leave the returned pointer
// dangling.
Shape* ShapeRenderer::find(std::string_view name) {
    for (auto& s : shapes)
        if (s.name == name) return &s;
    return nullptr;
}

void ShapeRenderer::draw(Canvas& canvas, const DrawContext& ctx) {
    ShapePainter& painter = ShapePainter::shared();
    for (const Shape& s : shapes)
        if (s.visible) painter.draw(canvas, s, ctx, color);
}

}  // namespace kv
