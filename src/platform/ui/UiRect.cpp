/*
 * Finds or adds an object's layout rectangle, and moves its pivot while keeping the depth in z.
 */
#include "platform/ui/UiRect.h"

namespace kv {

UiRect& UiRect::of(Object& o) {
    if (auto* r = o.get<UiRect>()) return *r;
    return o.add<UiRect>();
}

UiRect& UiRect::at(Vec2 offset) {
    Vec3 p = object().localPosition();
    object().setLocalPosition({offset.x, offset.y, p.z});
    return *this;
}

}  // namespace kv
