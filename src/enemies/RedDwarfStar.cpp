/*
 * Runs an endless routine that spawns an ejection and then waits, so the first one appears as soon
 * as the star starts.
 */
#include "enemies/RedDwarfStar.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void RedDwarfStar::start() { startRoutine(Ejections()); }

kv::Routine RedDwarfStar::Ejections() {
    for (;;) {
        eject();
        co_await kv::wait(ejectionInterval);
    }
}

void RedDwarfStar::eject() {
    // The integer upper bound is exclusive, so 360 itself is not drawn.
    const int angle = kv::Random::range(0, kDirections);
    const float size = kv::Random::range(kSmallest, kLargest);
    const kv::Object& star = object();
    kv::Object* ejection = runtime().spawn(coronalMass, star.position(), star.rotation()).get();
    if (!ejection) return;  // the runtime has logged the unknown template
    // The random turn is combined with the spawned rotation instead of replacing it.
    ejection->setRotation(kv::Quat::axisAngle(rotationAxis, static_cast<float>(angle)) * ejection->rotation());
    ejection->translate({0, 0, kBehindStar});
    ejection->setLocalScale({size, size, size});
    ejection->destroy(static_cast<float>(kEjectionSeconds));
}
