#pragma once
// A group of UI elements (this object and everything under it): one
// transparency for all, whether they respond, and whether they catch the
// pointer at all. The transparency is the object's own alpha, so alpha
// tweens fade a group.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kv {

class UiGroup : public Component {
public:
    bool interactable = true;     // false: the widgets under it show as locked and ignore the pointer
    bool blocksRaycasts = true;   // false: the pointer passes through to what is below
    bool ignoreParentGroups = false;

    float alpha() const { return object().alpha; }
    void setAlpha(float a) { object().alpha = a; }

    // Whether the groups at and above an object let its widgets respond.
    static bool allowsInteraction(const Object& o);
};

}  // namespace kv
