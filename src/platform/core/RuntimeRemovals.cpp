// Removals: asked for during the frame (at once or after a delay), carried out
// at its end; a removed object's handlers, routines, tweens and body go with it.
#include <algorithm>
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace kv {

// A delay of zero or less queues the object at once. Otherwise only a weak pointer waits on the
// scaled clock, so an object that goes earlier by another path is not kept alive and its entry
// simply expires.
void Runtime::destroy(Object& o, double delaySeconds) {
    if (delaySeconds > 0) {
        delayedRemovals_.push_back({o.weak_from_this(), time_.time + delaySeconds});
        return;
    }
    requestRemoval(o);
}

void Runtime::requestRemoval(Object& o) {
    // Keeps the object in the queue once however often it is asked for, and ends the walk at a
    // child whose own request came first.
    if (o.removalRequested_) return;
    o.removalRequested_ = true;
    pendingRemoval_.push_back(&o);
    for (auto* c : o.children_) requestRemoval(*c);
}

void Runtime::removeNow(Object& o) {
    // A parent's removal takes its children with it, yet they also stand in the same batch from
    // requestRemoval; their second turn ends here.
    if (o.removed_) return;
    o.removalRequested_ = true;
    // A copy, because each child erases itself from o.children_ while it is being removed.
    auto kids = o.children_;
    for (auto* c : kids) removeNow(*c);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->awoken_) {
            if (c->enabled_ && o.activeInHierarchy()) c->onDisable();
            c->onDestroy();
        }
        stopRoutines(c);
    }
    traceTagged("remove", o);
    tweener_.cancelAll(o);
    if (o.bodyId_ >= 0) {
        physics_->destroyBody(o.bodyId_);
        o.bodyId_ = -1;
    }
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
    }
    o.children_.clear();
    o.removed_ = true;
}

void Runtime::processRemovals() {
    if (!delayedRemovals_.empty()) {
        for (auto& d : delayedRemovals_)
            if (reached(time_.time, d.at))
                if (auto o = d.object.lock()) requestRemoval(*o);
        // Uses the same time test as the loop above, so exactly the entries just handed on are
        // dropped, along with those whose object is already gone.
        std::erase_if(delayedRemovals_,
                      [&](const DelayedRemoval& d) { return d.object.expired() || reached(time_.time, d.at); });
    }
    if (pendingRemoval_.empty()) return;
    // onDestroy handlers may ask for more removals: keep going until none are left.
    while (!pendingRemoval_.empty()) {
        // Taking the batch out lets handlers append to pendingRemoval_ without disturbing the loop
        // over it.
        auto batch = std::move(pendingRemoval_);
        pendingRemoval_.clear();
        for (Object* o : batch) removeNow(*o);
    }
    dropRemovedObjects();
    routines_.sweep();
}

void Runtime::dropRemovedObjects() {
    // A scene load calls removeNow directly, so removed objects can still be listed here. Both
    // raw-pointer lists must be purged before objects_ lets go of the owners, since the tests read
    // the objects.
    std::erase_if(pendingRemoval_, [](Object* o) { return o->removed_; });
    std::erase_if(pendingStart_, [](Object* o) { return o->removed_; });
    std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->removed_; });
}

}  // namespace kv
