/*
 * Draws a list of vector shapes in order, later ones on top, scaled evenly about the element's
 * centre.
 */
#include "platform/ui/UiPicture.h"
#include <algorithm>
#include "platform/render/ShapePainter.h"

namespace kv {

// Returns the first match or null. The pointer goes into `shapes`, so a later add() can leave it
// dangling.
kv::Shape* UiPicture::find(std::string_view name) {
    for (auto& s : shapes)
        if (s.name == name) return &s;
    return nullptr;
}

void UiPicture::drawUi(const kv::UiDrawContext& ctx) {
    if (color.a <= 0 || designSize.x <= 0 || designSize.y <= 0) return;
    const kv::Vec2 box = ctx.size();
    // A 200 x 200 design in a 300 x 128 element gets min(1.5, 0.64) = 0.64.
    const float k = std::min(box.x / designSize.x, box.y / designSize.y);
    kv::DrawContext dc = ctx.shapeContext();
    dc.toScreen = ctx.toScreen * kv::Affine2::translate(ctx.center()) * kv::Affine2::scale({k, k});
    dc.worldToScreen = dc.toScreen;
    dc.pixelsPerUnit = dc.toScreen.meanScale();
    auto& painter = kv::ShapePainter::shared();
    for (const kv::Shape& s : shapes)
        if (s.visible) painter.draw(*ctx.canvas, s, dc, color);
}

}  // namespace kv
