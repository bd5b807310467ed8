#pragma once
// The physics body of a scene object: velocity, forces and impulses. A body
// handle of an object without colliders does nothing and reads zero.
#include "platform/core/Math.h"

namespace kv {

class PhysicsWorld;

class Body {
public:
    Body() = default;
    Body(PhysicsWorld* world, int id) : world_(world), id_(id) {}
    explicit operator bool() const { return world_ && id_ >= 0; }

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 f);          // acts for the next physics step
    void addRelativeForce(Vec2 localForce);
    void addImpulse(Vec2 worldImpulse);
    void addRelativeImpulse(Vec2 localImpulse);
    void setMass(float m);
    void setLinearDamping(float d);
    void setAngularDamping(float d);
    void setGravityScale(float g);

private:
    PhysicsWorld* world_ = nullptr;
    int id_ = -1;
};

}  // namespace kv
