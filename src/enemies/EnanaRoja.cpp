/*
 * Loops on one coroutine, spawning an ejection and then waiting; each copy gets its own removal
 * timer, so nothing here keeps track of it.
 */
#include "enemies/EnanaRoja.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void EnanaRoja::start() { startRoutine(Eyeccion()); }

kv::Routine EnanaRoja::Eyeccion() {
    for (;;) {
        eject();
        co_await kv::wait(esperaEyeccionMasa);
    }
}

void EnanaRoja::eject() {
    const int angle = kv::Random::range(0, kDirections);
    const float size = kv::Random::range(kSmallest, kLargest);
    const kv::Object& star = object();
    kv::Object* ejection = runtime().spawn(masaCoronaria, star.position(), star.rotation()).get();
    if (!ejection) return;  // the runtime has logged the unknown template
    // Multiplying on the left adds the random turn on top of the star's rotation, about the axis
    // as given rather than the copy's own.
    ejection->setRotation(kv::Quat::axisAngle(ejeRotacion, static_cast<float>(angle)) * ejection->rotation());
    ejection->translate({0, 0, kBehindStar});
    ejection->setLocalScale({size, size, size});
    ejection->destroy(static_cast<float>(kEjectionSeconds));
}
