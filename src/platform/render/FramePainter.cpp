/*
 * Paints a frame through one canvas that is kept between calls, in back-to-front order, and
 * flushes it at the end so nothing waits for the next frame.
 */
#include "platform/render/FramePainter.h"
#include "platform/core/Runtime.h"
#include "platform/render/Canvas.h"
#include "platform/render/DebugView.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"

namespace kv {

FramePainter::FramePainter() = default;
// Defined here because destroying the canvas needs its full type, which the header only declares.
FramePainter::~FramePainter() = default;

std::size_t FramePainter::trianglesSent() const { return canvas_ ? canvas_->trianglesSent() : 0; }

void FramePainter::paint(Runtime& rt, Renderer& renderer) {
    // Another renderer means a new canvas, and the triangle count starts again from zero.
    if (renderer_ != &renderer) {
        canvas_ = std::make_unique<Canvas>(renderer);
        renderer_ = &renderer;
    }
    Canvas& canvas = *canvas_;
    const Vec2 output = renderer.outputSize();
    const PixelRect vp = Letterbox::fit(output);
    renderer.clear({0, 0, 0, 1});
    renderer.setViewport(vp);
    renderer.setClip(nullptr);
    const Vec2 size{static_cast<float>(vp.w), static_cast<float>(vp.h)};
    const Vec2 backdrop[4] = {{0, 0}, {size.x, 0}, size, {0, size.y}};
    canvas.fill(backdrop, background);

    // The world is drawn for the viewport at hand, whatever size the game's camera assumes.
    Camera cam = rt.camera();
    // Changes only the local copy; the game's own camera keeps its size.
    cam.screenSize = size;
    world_.paint(rt, canvas, cam, size);
    if (debugView) drawColliderOutlines(rt, canvas, WorldPainter::cameraTransform(cam, size));
    ui_.paint(rt, canvas, size);
    canvas.flush();
}

}  // namespace kv
