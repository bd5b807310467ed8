#pragma once
// What a UI graphic needs to draw itself: its frame mapped onto the viewport
// and the transparency and tint it inherits.
#include "platform/core/Math.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/UiFrame.h"

namespace kv {

class Canvas;

struct UiDrawContext {
    Canvas* canvas = nullptr;
    Affine2 toScreen;            // element units -> viewport pixels
    Vec2 min, max;               // the element's rectangle
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    float flash = 0;
    float pixelsPerReference = 1;  // UI scale of the viewport

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2; }
    // For shapes drawn in element units.
    DrawContext shapeContext() const {
        DrawContext d;
        d.toScreen = toScreen;
        d.worldToScreen = toScreen;
        d.pixelsPerUnit = toScreen.meanScale();
        d.alpha = alpha;
        d.tint = tint;
        d.flash = flash;
        return d;
    }
    Color apply(Color c) const { return shapeContext().apply(c); }
};

}  // namespace kv
