#pragma once
// Draws one whole frame onto a renderer: black bars, the portrait viewport's
// background, the world, the collider view when asked, then the UI. The same
// painter serves the window and the headless pictures, so both look alike.
#include <memory>
#include "platform/core/Math.h"
#include "platform/render/WorldPainter.h"
#include "platform/ui/UiPainter.h"

namespace kv {

class Canvas;
class Renderer;
class Runtime;

class FramePainter {
public:
    FramePainter();
    ~FramePainter();

    bool debugView = false;
    Color background{0.02f, 0.027f, 0.06f, 1};

    void paint(Runtime& rt, Renderer& renderer);
    std::size_t lastDrawableCount() const { return world_.lastDrawableCount(); }
    std::size_t trianglesSent() const;

private:
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    WorldPainter world_;
    UiPainter ui_;
};

}  // namespace kv
