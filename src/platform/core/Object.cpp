/*
 * Works out world transforms on demand by walking up the parents, and turns world values back into
 * local ones when they are set. Changes of parent or active flag compare activeInHierarchy()
 * before and after, and the runtime hears of them only when the effective state flips. Bodies,
 * component attachment and removal are passed to the runtime.
 */
#include "platform/core/Object.h"
#include <algorithm>
#include "platform/core/Body.h"
#include "platform/core/Runtime.h"

namespace kv {

Object::Object(Runtime& rt, std::string n) : name(std::move(n)), rt_(&rt) {}
Object::~Object() = default;

Vec3 Object::position() const {
    return parent_ ? parent_->transformPoint(localPos_) : localPos_;
}

Quat Object::rotation() const {
    return parent_ ? parent_->rotation() * localRot_ : localRot_;
}

Vec3 Object::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Object::transformPoint(Vec3 local) const {
    return position() + rotation().rotate(Vec3::scale(local, lossyScale()));
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    // Undoes transformPoint() in reverse order: move, turn, then scale.
    Vec3 p = rotation().conjugate().rotate(world - position());
    // A scale of 0 cannot be undone, so that axis gives 0 instead of infinity or NaN.
    auto safe = [](float v, float d) { return d != 0 ? v / d : 0.f; };
    return {safe(p.x, s.x), safe(p.y, s.y), safe(p.z, s.z)};
}

void Object::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Object::setRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left: under a parent
    // at 30 degrees about z, a world angle of 90 is stored as 60.
    setLocalRotation(parent_ ? parent_->rotation().conjugate() * q : q);
}

std::uint64_t Object::transformVersion() const {
    // Counters only grow, so along an unchanged chain a change at any level raises the sum.
    std::uint64_t v = version_;
    for (Object* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

void Object::setParent(Object* p, bool keepWorldPosition) {
    if (p == parent_ || p == this) return;
    // Read while the old parent is still linked; afterwards the same local values would mean
    // another place.
    Vec3 wp = position();
    Quat wr = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    bool wasActive = activeInHierarchy();
    parent_ = p;
    if (p) p->children_.push_back(this);
    // Only position and rotation are kept; the local scale stays, so the world scale follows the
    // new parent.
    if (keepWorldPosition) {
        setPosition(wp);
        setRotation(wr);
    }
    touch();
    if (wasActive != activeInHierarchy()) propagateActive(wasActive);
}

Object* Object::findChild(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    for (auto* c : children_)
        if (auto* d = c->findChild(childName)) return d;
    return nullptr;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool on) {
    if (on == active_) return;
    bool was = activeInHierarchy();
    active_ = on;
    if (was != activeInHierarchy()) propagateActive(was);
}

void Object::propagateActive(bool wasActive) {
    rt_->onActiveChanged(*this, !wasActive);
    // A child switched off itself was inactive before and stays so, and its whole subtree is
    // skipped.
    for (auto* c : children_)
        if (c->active_) c->propagateActive(wasActive);
}

void Object::attachComponent(Component* c) {
    // Set before the runtime sees the component, whose own methods reach the runtime through
    // object_.
    c->object_ = this;
    rt_->attachComponent(*this, *c);
}

void Object::addCollider(ColliderDef def) {
    colliders_.push_back(std::move(def));
    // The body exists at once, so velocity set right after creation sticks;
    // a later collider rebuilds it from the whole list.
    if (bodyId_ >= 0) bodyScale_ = {-1, -1, -1};
    rt_->ensureBody(*this);
}

Body Object::body() {
    // A force along the object's own axes must use the angle it has now, also
    // when it was placed or turned in this frame (a piece spawned turned).
    rt_->syncBodyTransform(*this);
    // Without a body the handle gets a null world and the id -1.
    return Body(bodyId_ >= 0 ? &rt_->physics() : nullptr, bodyId_);
}

void Object::dontDestroyOnLoad() {
    // Only a root object survives; a child goes with its parent.
    persistent_ = true;
}

void Object::destroy(float delaySeconds) { rt_->destroy(*this, delaySeconds); }

}  // namespace kv
