/*
 * Samples a picture into a coarse grid of colours once, then draws that grid as coloured triangles
 * stretched over the element. setPicture() fills colors_ row by row from the top, and drawUi()
 * relies on that same order for its points and indices.
 */
#include "platform/ui/UiBitmap.h"
#include <algorithm>
#include "platform/render/Canvas.h"

namespace kv {

void UiBitmap::setPicture(std::shared_ptr<const PixelBuffer> picture) {
    picture_ = std::move(picture);
    colors_.clear();
    columns_ = rows_ = 0;
    if (!picture_ || picture_->width <= 0 || picture_->height <= 0) return;
    // One more point than cells, so there are at least two columns and the divisions by columns_ -
    // 1 cannot hit zero.
    columns_ = std::min(kGrid, picture_->width) + 1;
    rows_ = std::min(kGrid, picture_->height) + 1;
    colors_.reserve(static_cast<std::size_t>(columns_) * rows_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            // The last point would fall just outside: at width 200, column 96 gives 200, which is
            // held to 199.
            const int x = std::min(picture_->width - 1, c * picture_->width / (columns_ - 1));
            const int y = std::min(picture_->height - 1, r * picture_->height / (rows_ - 1));
            colors_.push_back(picture_->color(x, y));
        }
}

void UiBitmap::drawUi(const kv::UiDrawContext& ctx) {
    if (colors_.empty()) return;
    std::vector<Vec2> points;
    std::vector<Color> colors;
    std::vector<int> triangles;
    points.reserve(colors_.size());
    colors.reserve(colors_.size());
    // Element rectangle: min is the bottom-left, rows of the picture run from its top.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const Vec2 local{ctx.min.x + ctx.size().x * static_cast<float>(c) / static_cast<float>(columns_ - 1),
                             ctx.max.y - ctx.size().y * static_cast<float>(r) / static_cast<float>(rows_ - 1)};
            points.push_back(ctx.toScreen.apply(local));
            colors.push_back(ctx.apply(colors_[static_cast<std::size_t>(r) * columns_ + c]));
        }
    for (int r = 0; r + 1 < rows_; ++r)
        for (int c = 0; c + 1 < columns_; ++c) {
            // The corners are a top left, b top right, d below a and e below b. With 3 columns the
            // first cell uses 0, 1, 3 and 4.
            const int a = r * columns_ + c, b = a + 1, d = a + columns_, e = d + 1;
            triangles.insert(triangles.end(), {a, b, e, a, e, d});
        }
    ctx.canvas->fillColored(points, colors, triangles);
}

}  // namespace kv
