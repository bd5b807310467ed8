#pragma once
// The root of a screen-space UI: the 1080 x 1920 reference screen,
// letterboxed into the viewport. Canvases draw after the world, in order of
// their object's sorting order. The canvas routes the pointer to its widgets:
// a widget under the pointer when it goes down takes it (and the world gets
// no tap), follows it while it is held and hears of the release.
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiFrame.h"

namespace kv {

class Runtime;
class UiGraphic;
class UiWidget;

class UiCanvas : public Component {
public:
    // Drags shorter than this (reference pixels) stay with the widget under the finger.
    static constexpr float kDragThreshold = 24.f;

    void awake() override;
    void update() override;
    void onDisable() override;

    // The topmost raycast target of this canvas under a canvas point.
    UiGraphic* hit(Vec2 canvasPoint) const;
    UiWidget* captured() const { return captured_.get(); }

    // Active canvases in drawing order.
    static std::vector<UiCanvas*> ordered(Runtime& rt);
    // The pointer went down: true when a UI element is under it.
    static bool pointerDown(Runtime& rt, const PointerState& p);
    static Vec2 pointerOnCanvas(Runtime& rt);

private:
    void release(bool cancelled);
    void hitWalk(const Object& o, const UiFrame& frame, Vec2 point, std::vector<const UiFrame*>& clips,
                 UiGraphic*& best) const;
    void setHovered(UiWidget* w);

    Ref<UiWidget> captured_;
    Ref<UiWidget> hovered_;
    Vec2 downAt_{};
};

}  // namespace kv
