#include "enemies/Boss2Pullable.h"
#include "content/Tags.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

void Boss2Pullable::fixedUpdate() {
    if (accelerated) return;
    const kv::Object* target = wayPoint.get();
    FlyTowards(target ? target->position() : kv::Vec3{}, speed);
    spin(rotationSpeed * static_cast<float>(time().deltaTime));
}

void Boss2Pullable::onContact(kv::Object& other) {
    if (other.tag != tag::Boss2Pull) return;
    accelerated = true;
    // A zone that catches it again (the boss moves) starts the pull afresh.
    if (pull_) stopRoutine(pull_);
    pull_ = startRoutine(pulled(other.position()));
}

kv::Routine Boss2Pullable::pulled(kv::Vec3 centre) {
    kv::Object& self = object();
    // What still drifts it (a split's push, an earlier drop) would carry it off the glide.
    self.body().setVelocity({});
    runtime().tweens().move(self, {centre.x, centre.y, self.position().z}, kGlideSeconds).setEase(kv::Ease::OutQuint);
    co_await kv::wait(kGlideSeconds);
    self.body().addImpulse(kDropImpulse);
}
