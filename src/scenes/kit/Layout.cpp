/*
 * Creates named runtime objects and gives them a canvas or a rectangle; the other kit builders
 * place their parts through these functions.
 */
#include "scenes/kit/Layout.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace kit {

kv::Object& canvas(kv::Runtime& rt, const std::string& name, int sortingOrder) {
    auto& c = rt.create(name);
    c.sortingOrder = sortingOrder;
    c.add<kv::UiCanvas>();
    return c;
}

// With {0, 0.5f} as both anchor and pivot, the element's left edge sits on the parent's left edge,
// shifted by `at`.
kv::Object& node(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 size,
                 kv::Vec2 at, kv::Vec2 pivot) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).anchor(anchor).withPivot(pivot).withSize(size).at(at);
    return o;
}

kv::Object& fill(kv::Runtime& rt, const std::string& name, kv::Object& parent, float inset) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).stretch(inset);
    return o;
}

}  // namespace kit
