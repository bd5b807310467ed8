// Taps: a pointer that went down goes to the UI first, else to the topmost
// collider under it.
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace kv {

Object* Runtime::objectAt(Vec2 world) const {
    Object* best = nullptr;
    for (void* u : physics_->queryPoint(world)) {
        auto* o = static_cast<Object*>(u);
        if (o->removalRequested_ || !o->activeInHierarchy()) continue;
        // Nearest the camera (lowest z) wins; among equals, the one drawn last.
        if (!best || o->position().z < best->position().z ||
            (o->position().z == best->position().z && o->sortingOrder > best->sortingOrder))
            best = o;
    }
    return best;
}

void Runtime::tapObject(Object& o) {
    for (std::size_t k = 0; k < o.components_.size(); ++k) {
        Component* c = o.components_[k].get();
        if (c->started_ && c->enabled_ && o.activeInHierarchy()) c->onTapped();
    }
}

void Runtime::dispatchTaps() {
    if (!pointer_.down) return;
    if (uiPointer_ && uiPointer_(pointer_)) return;
    if (Object* o = objectAt(pointerWorld())) tapObject(*o);
}

}  // namespace kv
