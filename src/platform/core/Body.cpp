/*
 * Forwards each call to the physics world under the body's id, after checking that the handle has
 * both a world and a non-negative id. The handle keeps a plain pointer and doesn't own the world,
 * which must outlive its use.
 */
#include "platform/core/Body.h"
#include "platform/physics/PhysicsWorld.h"

namespace kv {

Vec2 Body::velocity() const { return *this ? world_->velocity(id_) : Vec2{}; }
void Body::setVelocity(Vec2 v) { if (*this) world_->setVelocity(id_, v); }
// Callers work in degrees and the world in radians: a body turning at pi radians per second reads
// as 180.
float Body::angularVelocity() const { return *this ? world_->angularVelocity(id_) * kRadToDeg : 0.f; }
void Body::setAngularVelocity(float d) { if (*this) world_->setAngularVelocity(id_, d * kDegToRad); }
void Body::addForce(Vec2 f) { if (*this) world_->addForce(id_, f); }
void Body::addRelativeForce(Vec2 f) { if (*this) world_->addRelativeForce(id_, f); }
void Body::addImpulse(Vec2 i) { if (*this) world_->addImpulse(id_, i); }
void Body::addRelativeImpulse(Vec2 i) { if (*this) world_->addRelativeImpulse(id_, i); }
void Body::setMass(float m) { if (*this) world_->setMass(id_, m); }
void Body::setLinearDamping(float d) { if (*this) world_->setLinearDamping(id_, d); }
void Body::setAngularDamping(float d) { if (*this) world_->setAngularDamping(id_, d); }
void Body::setGravityScale(float g) { if (*this) world_->setGravityScale(id_, g); }

}  // namespace kv
