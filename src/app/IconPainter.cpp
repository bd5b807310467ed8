/*
 * Draws the icon off screen, reads the pixels back and then replaces their alpha with a computed
 * mask. Shapes are laid out in design units and reach pixels through one scale, so the picture
 * keeps its proportions at every size. The mask works in pixels but uses the same corner ratio as
 * the drawn rim, which keeps the two aligned. The first step that fails ends the work with false.
 */
#include "app/IconPainter.h"
#include <algorithm>
#include <cmath>
#include "content/Palette.h"
#include "platform/render/Canvas.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/ui/UiPicture.h"
#include "scenes/NavigationArt.h"

using kv::Shape;

namespace {

// The tile in the badge's design units: the badge fills it, the corners round off.
constexpr float kTile = NavigationArt::kBadgeBox.x;
constexpr float kCorner = 0.18f;     // of the tile's side
constexpr float kRimWidth = 10.f;    // design units

// How much of the pixel at (x, y) lies inside the rounded tile, 0..1.
float tileCoverage(int x, int y, int size) {
    // With size 100, half is 50 and r is 18. Pixel (0, 50) gives dx 17.5 and dy 0, so outside is
    // -0.5 and the coverage 1; pixel (0, 0) gives 17.5 both ways, a distance of 24.7, and coverage
    // 0.
    const float half = size / 2.f, r = kCorner * size;
    // Distance from the pixel's centre to the tile's edge, negative inside.
    float dx = std::max(std::fabs(x + 0.5f - half) - (half - r), 0.f);
    float dy = std::max(std::fabs(y + 0.5f - half) - (half - r), 0.f);
    float outside = std::sqrt(dx * dx + dy * dy) - r;
    return std::clamp(0.5f - outside, 0.f, 1.f);
}

}  // namespace

bool IconPainter::paint(int size, kv::PixelBuffer& out, std::string& error) {
    if (size < kMinSize || size > kMaxSize) {
        error = "icon size " + std::to_string(size) + " is outside " + std::to_string(kMinSize) + ".." +
                std::to_string(kMaxSize);
        return false;
    }
    kv::SdlOffscreen offscreen;
    if (!offscreen.open(size, size, error)) return false;
    kv::Renderer& renderer = offscreen.renderer();
    renderer.setViewport({0, 0, size, size});
    renderer.clear(Palette::spaceTop);

    kv::UiPicture badge;
    NavigationArt::worldBadge(badge, World::Earth);
    const float k = size / kTile;
    kv::DrawContext dc;
    dc.toScreen = {k, 0, 0, -k, size / 2.f, size / 2.f};  // design units are y-up about the centre
    dc.worldToScreen = dc.toScreen;
    dc.pixelsPerUnit = k;

    kv::Canvas canvas(renderer);
    auto& painter = kv::ShapePainter::shared();
    painter.draw(canvas, Shape::verticalGradient({kTile, kTile}, Palette::spaceTop, Palette::spaceBottom), dc);
    for (const Shape& s : badge.shapes)
        if (s.visible) painter.draw(canvas, s, dc);
    // The rim's rectangle is 5 units smaller on each side and its corner radius 5 units less, so
    // its corners turn about the same centres as the mask's.
    const float inset = kRimWidth / 2;
    painter.draw(canvas,
                 Shape::rect({kTile - 2 * inset, kTile - 2 * inset}, Palette::spaceTop.withAlpha(0), {},
                             kCorner * kTile - inset)
                     .withRim(Palette::panelRim, kRimWidth),
                 dc);
    canvas.flush();
    if (!renderer.readPixels(out, error)) return false;
    // Alpha is overwritten, not multiplied, and the colours stay as drawn: a coverage of 0.5 is
    // stored as 128. This must follow the read-back, which fills the buffer.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(255 * tileCoverage(x, y, size)));
    return true;
}

bool IconPainter::write(int size, const std::string& path, std::string& error) {
    kv::PixelBuffer picture;
    return paint(size, picture, error) && kv::PngWriter::write(path, picture, error, true);
}
