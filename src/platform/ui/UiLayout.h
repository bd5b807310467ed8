#pragma once
// Lays UI elements out: from a canvas down through the anchors of each
// element, and from the reference screen onto the letterboxed viewport.
#include <optional>
#include "platform/render/Affine2.h"
#include "platform/ui/UiFrame.h"

namespace kv {

class Object;
class UiCanvas;

class UiLayout {
public:
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kReferenceHeight = 1920.f;

    // The frame of a whole canvas.
    static UiFrame root();
    // A child's frame from its parent's.
    static UiFrame child(const UiFrame& parent, const Object& o);
    // The frame of any object under a canvas; none when it is not under one.
    static std::optional<UiFrame> frameOf(const Object& o);
    // The canvas an object belongs to.
    static UiCanvas* canvasOf(const Object& o);

    // Pixels of the viewport per reference pixel.
    static float pixelsPerReference(Vec2 viewport);
    // Canvas units -> viewport pixels (y down), and back.
    static Affine2 canvasToScreen(Vec2 viewport);
    static Vec2 screenToCanvas(Vec2 screen, Vec2 viewport) { return canvasToScreen(viewport).inverse().apply(screen); }
};

}  // namespace kv
