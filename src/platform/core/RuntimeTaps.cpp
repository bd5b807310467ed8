// Taps: a pointer that went down goes to the UI first, else to the topmost
// collider under it.
#include "platform/core/Runtime.h"
#include <algorithm>
#include "platform/physics/PhysicsWorld.h"

namespace kv {

namespace {

bool tappable(const Object& o) { return !o.removalRequested() && o.activeInHierarchy(); }

}  // namespace

Object* Runtime::objectAt(Vec2 world) const {
    Object* best = nullptr;
    for (void* u : physics_->queryPoint(world)) {
        auto* o = static_cast<Object*>(u);
        if (!tappable(*o)) continue;
        // Nearest the camera (lowest z) wins; among equals, the one drawn last.
        if (!best || o->position().z < best->position().z ||
            (o->position().z == best->position().z && o->sortingOrder > best->sortingOrder))
            best = o;
    }
    if (best && best->tapReach > 0) return best;
    // A finger's reach: the object whose edge lies nearest within its own reach.
    Object* near = nullptr;
    float nearSlack = 0;
    for (const PhysicsWorld::NearOwner& n : physics_->queryNear(world, kMaxTapReach)) {
        auto* o = static_cast<Object*>(n.user);
        float reach = std::min(o->tapReach, kMaxTapReach);
        if (reach <= 0 || n.distance > reach || !tappable(*o)) continue;
        float slack = n.distance - reach;
        if (!near || slack < nearSlack) {
            near = o;
            nearSlack = slack;
        }
    }
    return near ? near : best;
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
