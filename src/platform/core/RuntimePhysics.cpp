// The physics steps of a frame: bodies follow the objects moved by transform,
// objects follow the bodies moved by velocity, and each contact that began in a
// step reaches both sides.
#include <algorithm>
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace kv {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 17;  // about 1/3 s: a long stall does not spiral
}  // namespace

void Runtime::ensureBody(Object& o) {
    Vec3 scale = o.lossyScale();
    bool exists = o.bodyId_ >= 0;
    if (exists && scale == o.bodyScale_) return;
    // Colliders are authored at scale 1 and follow the object's scale.
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    std::vector<ColliderDef> scaled;
    for (ColliderDef def : o.colliders_) {
        def.radius *= std::max(sx, sy);
        def.halfExtents = {def.halfExtents.x * sx, def.halfExtents.y * sy};
        def.offset = {def.offset.x * sx, def.offset.y * sy};
        for (auto& pt : def.points) pt = {pt.x * sx, pt.y * sy};
        scaled.push_back(std::move(def));
    }
    o.bodyScale_ = scale;
    if (exists) {
        // A growing or shrinking object keeps its body and its running contacts.
        physics_->replaceColliders(o.bodyId_, scaled);
        return;
    }
    Vec3 p = o.position();
    o.bodyAngle_ = o.rotation().zDegrees() * kDegToRad;
    o.bodyId_ = physics_->createBody(&o, p.xy(), o.bodyAngle_, o.layer);
    o.bodyLayer_ = o.layer;
    for (auto& def : scaled) physics_->addCollider(o.bodyId_, def);
    if (!o.activeInHierarchy()) physics_->setEnabled(o.bodyId_, false);
    o.syncedVersion_ = o.transformVersion();
}

void Runtime::syncBodiesBeforeStep() {
    for (auto& sp : objects_) {
        Object& o = *sp;
        if (o.colliders_.empty() || o.removed_) continue;
        ensureBody(o);
        if (o.layer != o.bodyLayer_) {
            physics_->setLayer(o.bodyId_, o.layer);
            o.bodyLayer_ = o.layer;
        }
        syncBodyTransform(o);
    }
}

void Runtime::syncBodyTransform(Object& o) {
    if (o.bodyId_ < 0) return;
    std::uint64_t v = o.transformVersion();
    if (v == o.syncedVersion_) return;
    o.bodyAngle_ = o.rotation().zDegrees() * kDegToRad;
    physics_->setTransform(o.bodyId_, o.position().xy(), o.bodyAngle_);
    o.syncedVersion_ = v;
}

void Runtime::readBodiesAfterStep() {
    // Bodies moved by velocity carry their root object with them.
    for (auto& sp : objects_) {
        Object& o = *sp;
        if (o.bodyId_ < 0 || o.parent_ || o.removed_) continue;
        Vec2 v = physics_->velocity(o.bodyId_);
        float w = physics_->angularVelocity(o.bodyId_);
        if (v.x == 0 && v.y == 0 && w == 0) continue;
        Vec2 p = physics_->position(o.bodyId_);
        float a = physics_->angle(o.bodyId_);
        o.localPos_ = {p.x, p.y, o.localPos_.z};
        if (a != o.bodyAngle_) o.localRot_ = Quat::zRotation((a - o.bodyAngle_) * kRadToDeg) * o.localRot_;
        o.bodyAngle_ = a;
        o.touch();
        o.syncedVersion_ = o.transformVersion();
    }
}

void Runtime::deliverContacts() {
    auto contacts = contacts_;  // handlers may run physics queries; keep our own copy
    for (auto& contact : contacts) {
        auto* a = static_cast<Object*>(contact.a);
        auto* b = static_cast<Object*>(contact.b);
        auto ka = a->shared_from_this(), kb = b->shared_from_this();  // handlers may remove either
        auto deliver = [](Object& self, Object& other) {
            if (self.removed_ || other.removed_ || !self.activeInHierarchy()) return;
            for (std::size_t k = 0; k < self.components_.size(); ++k) {
                Component* c = self.components_[k].get();
                if (c->awoken_ && c->enabled_) c->onTrigger(other);
            }
        };
        deliver(*a, *b);
        deliver(*b, *a);
    }
}

void Runtime::physicsSteps() {
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (reached(physicsAccumulator_, Time::kFixedStep) && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedStep;
        ++steps;
        double frameDelta = time_.deltaTime;
        time_.deltaTime = Time::kFixedStep;
        time_.inPhysicsStep = true;
        runHandlers(&Component::fixedUpdate);
        syncBodiesBeforeStep();
        physics_->step(static_cast<float>(Time::kFixedStep), contacts_);
        readBodiesAfterStep();
        deliverContacts();
        ++time_.physicsSteps;
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDelta;
        routines_.resume(time_, true);
    }
    if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ > Time::kFixedStep) physicsAccumulator_ = 0;
}

}  // namespace kv
