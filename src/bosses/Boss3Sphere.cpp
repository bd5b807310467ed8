/*
 * Starts the sphere at zero scale, grows it to fullScale and then gives it one push along its own
 * down axis. Taps only sound and spark, and do nothing once it is dead or the game is paused.
 */
#include "bosses/Boss3Sphere.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

Boss3Sphere::Boss3Sphere() {
    health = 1;  // nothing takes it: only the beam ends a sphere
    countsInTutorial = true;
}

void Boss3Sphere::onTapped() {
    if (dead() || gameState(*this).crossSceneValues.juegoPausado) return;
    Play(kShrugSound);
    showTap();
}

void Boss3Sphere::start() {
    Destructible::start();
    object().setLocalScale({0, 0, 0});
    startRoutine(SphereRoutine());
}

kv::Routine Boss3Sphere::SphereRoutine() {
    runtime().tweens().scale(object(), kv::Vec3::one() * fullScale, kGrowSeconds).setEase(kv::Ease::OutCubic);
    // Growth takes 0.8 s, so the push at 0.9 s moves a full-sized sphere.
    co_await kv::wait(kLaunchAfter);
    object().body().addRelativeForce({0, -launchForce});
}
