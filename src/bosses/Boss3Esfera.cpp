/*
 * Grows a new sphere from nothing, then pushes it once; the push comes 0.1 s after the growth
 * ends, so it leaves at full size.
 */
#include "bosses/Boss3Esfera.h"
#include "platform/core/Runtime.h"

Boss3Esfera::Boss3Esfera() {
    health = 1;  // nothing takes it: only the beam ends a sphere
    countsInTutorial = true;
}

void Boss3Esfera::start() {
    Destructible::start();
    object().setLocalScale({0, 0, 0});
    startRoutine(EsferaRutina());
}

kv::Routine Boss3Esfera::EsferaRutina() {
    runtime().tweens().scale(object(), kv::Vec3::one() * fullScale, kGrowSeconds).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kLaunchAfter);
    object().body().addRelativeForce({0, -launchForce});
}
