#pragma once
// A component that draws in the UI pass, in its element's rectangle. Only
// graphics that are raycast targets catch the pointer (interactive widgets
// are by default; images and texts are not, so an overlay or a label never
// steals a tap unless asked to).
#include "platform/core/Component.h"
#include "platform/ui/UiDrawContext.h"

namespace kv {

class UiGraphic : public Component {
public:
    bool raycastTarget = false;

    virtual void drawUi(const UiDrawContext& ctx) {}
    // Moves the drawing of this object and its children (a pressed button sinks).
    virtual Vec2 contentOffset() const { return {}; }
    // Multiplies the colours of this object and its children (a locked button greys).
    virtual Color contentTint() const { return {1, 1, 1, 1}; }
};

}  // namespace kv
