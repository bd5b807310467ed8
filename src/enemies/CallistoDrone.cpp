/*
 * Runs the drone as three coroutines: the arrival glides to the drawn post, waits, then starts the
 * sweep and the firing, which loop side by side without waiting for each other. Taps and the death
 * check come from Destructible; the override of leaveRemains replaces the base remains with
 * wreckage and an explosion.
 */
#include "enemies/CallistoDrone.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

CallistoDrone::CallistoDrone() {
    health = kHealth;
    tapDamage = kTapDamage;
    tapSound = kTapSound;
    countsInTutorial = true;
}

void CallistoDrone::start() {
    Destructible::start();
    rand = kv::Random::range(0, 2);
    startRoutine(Arrival());
}

kv::Routine CallistoDrone::Arrival() {
    runtime().tweens().move(object(), post(rand), kArrivalSeconds);
    // Lasts as long as the glide (3 s each); a shorter wait would let the first sweep's tween
    // start over an unfinished arrival.
    co_await kv::wait(kSettleSeconds);
    startRoutine(Sweep());
    startRoutine(Firing());
}

kv::Routine CallistoDrone::Sweep() {
    for (;;) {
        runtime().tweens().move(object(), post(1 - rand), movementTime).setEase(kv::Ease::OutQuart);
        co_await kv::wait(movementTime);
        // Flipped after the wait, so during a sweep `rand` is still the post being left: 0 heads
        // right, then 1 heads left.
        rand = 1 - rand;
    }
}

kv::Routine CallistoDrone::Firing() {
    for (;;) {
        kv::Runtime& rt = runtime();
        for (const kv::Ref<kv::Object>& barrel : {barrelLeft, barrelRight})
            if (kv::Object* b = barrel.get()) rt.spawn(smallLaserTemplate, b->position(), object().rotation());
        SpawnFor(rt, laserSound, object().position(), object().rotation(), kShotSoundSeconds);
        co_await kv::wait(rateFire);
    }
}

void CallistoDrone::leaveRemains() {
    SpawnFor(runtime(), droneExplosionParts, object().position(), object().rotation(), kPartsSeconds);
    SpawnFor(runtime(), droneCallistoExplosion, object().position(), object().rotation(), kExplosionSeconds);
}
