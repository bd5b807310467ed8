#pragma once
// A UI graphic that responds to the pointer. The canvas hands it the pointer
// from the moment it goes down on it until it is released (positions in the
// widget's own units), and tells it when it is hovered.
#include "platform/ui/UiGraphic.h"

namespace kv {

class UiWidget : public UiGraphic {
public:
    UiWidget() { raycastTarget = true; }
    bool interactable = true;

    // Its own flag, enabled, on an active object, and every group above allows it.
    bool isInteractable() const;
    bool hovered() const { return hovered_; }
    // Held down with the pointer still over it.
    bool pressed() const { return pressed_; }

    virtual void pointerDown(Vec2 local) {}
    virtual void pointerDrag(Vec2 local) {}
    virtual void pointerUp(Vec2 local, bool inside) {}
    // The pointer was taken away (a scroll strip took over the drag).
    virtual void pointerCancel() {}
    // Scroll strips take a drag that starts on one of their children.
    virtual bool takesDragsFromChildren() const { return false; }

private:
    friend class UiCanvas;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace kv
