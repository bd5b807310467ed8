/*
 * Runs the drone on coroutines: Arrival takes it to the drawn post, then launches Sweep and
 * Firing, which loop independently. Hits and the death check stay with Destructible; only the
 * remains differ.
 */
#include "enemies/DroneCallisto.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

DroneCallisto::DroneCallisto() {
    health = kHealth;
    tapDamage = kTapDamage;
    tapSound = kTapSound;
    countsInTutorial = true;
}

void DroneCallisto::start() {
    Destructible::start();
    // The upper bound is exclusive, so this draws 0 or 1.
    rand = kv::Random::range(0, 2);
    startRoutine(Arrival());
}

kv::Routine DroneCallisto::Arrival() {
    runtime().tweens().move(object(), post(rand), kArrivalSeconds);
    co_await kv::wait(kSettleSeconds);
    startRoutine(Sweep());
    startRoutine(Firing());
}

kv::Routine DroneCallisto::Sweep() {
    for (;;) {
        runtime().tweens().move(object(), post(1 - rand), movementTime).setEase(kv::Ease::OutQuart);
        co_await kv::wait(movementTime);
        // Flipped only after the wait, so `rand` names the post being left during a sweep: 0 means
        // it is heading right.
        rand = 1 - rand;
    }
}

kv::Routine DroneCallisto::Firing() {
    for (;;) {
        kv::Runtime& rt = runtime();
        // A barrel that is gone is skipped; the other still fires.
        for (const kv::Ref<kv::Object>& barrel : {barrelIzq, barrelDer})
            if (kv::Object* b = barrel.get()) rt.spawn(lasercito, b->position(), object().rotation());
        SpawnFor(rt, laserSonido, object().position(), object().rotation(), kShotSoundSeconds);
        co_await kv::wait(rateFire);
    }
}

void DroneCallisto::leaveRemains() {
    SpawnFor(runtime(), droneExplosionParts, object().position(), object().rotation(), kPartsSeconds);
    SpawnFor(runtime(), droneCallistoExplosion, object().position(), object().rotation(), kExplosionSeconds);
}
