/*
 * Runs the hole's life as one routine, from growth to its own removal, while trigger contacts
 * start tweens that draw objects to its centre. The removal of those objects is left to the core.
 */
#include "arsenal/BlackHoleScript.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"

bool BlackHoleScript::swallows(const kv::Object& o) { return o.tag == tag::Enemy || o.tag == tag::Diamond || o.tag == tag::Emp; }

void BlackHoleScript::start() {
    // Taken once, before the routine starts, as the target of every pull.
    centrePosition = object().position();
    startRoutine(life());
}

void BlackHoleScript::onTrigger(kv::Object& other) {
    if (!swallows(other)) return;
    // The object keeps its own flight (the tween wins where they disagree) and its own depth.
    kv::Vec3 centre{centrePosition.x, centrePosition.y, other.position().z};
    runtime().tweens().move(other, centre, kPullSeconds).setEase(kv::Ease::OutQuint);
}

// Lasts 1 + 1.5 + 1 = 3.5 seconds; each wait matches the tween started before it.
kv::Routine BlackHoleScript::life() {
    kv::Runtime& rt = runtime();
    kv::Ref<kv::Object> sound;
    if (!holeSound.empty()) sound = rt.spawn(holeSound, object().position(), object().rotation());
    rt.tweens().scale(object(), kv::Vec3::one(), kGrowSeconds).setEase(kv::Ease::OutBack);
    co_await kv::wait(kGrowSeconds);
    co_await kv::wait(kOpenSeconds);
    rt.tweens().scale(object(), {0, 0, 0}, kShrinkSeconds).setEase(kv::Ease::InExpo);
    co_await kv::wait(kShrinkSeconds);
    // The sound is a separate object, so it has to be destroyed too.
    if (kv::Object* s = sound.get()) s->destroy();
    object().destroy();
}
