#pragma once
// Where a UI element sits in its parent, at the 1080 x 1920 reference size
// (y up, origin at the parent's pivot). Anchors are fractions of the parent's
// rectangle (0,0 bottom-left, 1,1 top-right); equal anchors pin the element
// to a point and `size` is its size; apart, the element stretches between
// them and `size` is added to that span. The object's local position is the
// offset of the pivot from the anchor point, so position tweens move UI too.
// An object under a UI canvas without a UiRect fills its parent.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kv {

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    // The rect of an object, added when missing.
    static UiRect& of(Object& o);

    UiRect& anchor(Vec2 a) { anchorMin = anchorMax = a; return *this; }
    UiRect& anchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; return *this; }
    UiRect& stretch(float inset = 0) { anchorMin = {0, 0}; anchorMax = {1, 1}; size = {-2 * inset, -2 * inset}; return *this; }
    UiRect& withPivot(Vec2 p) { pivot = p; return *this; }
    UiRect& withSize(Vec2 s) { size = s; return *this; }
    UiRect& at(Vec2 offset);
};

}  // namespace kv
