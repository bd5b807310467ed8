/*
 * Runs a saucer boss that flies to its waypoint and then repeats a laser attack, while update()
 * eases the health bar and watches for death. The attack routine and update() share health, which
 * is read again after the charge, so a boss beaten while charging does not fire. destruction()
 * leaves the explosion, pieces and escape pod behind as objects of their own before removing the
 * boss.
 */
#include "state/GameState.h"
#include "bosses/Boss1.h"
#include "bosses/BossPattern.h"
#include "state/CombatFlags.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

namespace {
// An empty reference is skipped, so callers need not know whether the effect was ever spawned.
void removeNow(kv::Ref<kv::Object>& o) {
    if (kv::Object* p = o.get()) p->destroy();
}
void removeAfter(kv::Ref<kv::Object>& o, double seconds) {
    if (kv::Object* p = o.get()) p->destroy(static_cast<float>(seconds));
}
}  // namespace

// Falls back to the component's own object when no boss is set, so callers always have something
// to move and to place effects at.
kv::Object& Boss1::body() const {
    kv::Object* b = boss.get();
    return b ? *b : object();
}

void Boss1::start() {
    SetUp(runtime());
    startFight();
    startRoutine(Fight());
}

kv::Routine Boss1::Fight() {
    co_await MoveSaucer();
    // Each path through ShootFromSaucer() waits before it ends; without that this loop would never
    // give the frame back.
    for (;;) co_await ShootFromSaucer();
}

kv::Routine Boss1::MoveSaucer() {
    // With no waypoint the saucer stays where it is, but the arrival time still passes before the
    // first shot.
    if (kv::Object* wayPoint = bossWayPoint.get()) co_await BossPattern::Arrive(body(), wayPoint->position());
    else co_await kv::wait(BossPattern::kArrivalSeconds);
}

kv::Routine Boss1::ShootFromSaucer() {
    kv::Runtime& rt = runtime();
    // No shot is made in this state; the rest is waited out and the conditions are tested again on
    // the next round.
    if (!alive || gameState(*this).combat.isEarthDestroyed) {
        co_await kv::wait(kCycleRest);
        co_return;
    }
    kv::Object* muzzle = bossBarrel.get();
    kv::Vec3 at = muzzle ? muzzle->position() : body().position();
    kv::Quat aim = muzzle ? muzzle->rotation() : body().rotation();
    kv::Ref<kv::Object> chargeSound = bossLaserSound.empty() ? kv::Ref<kv::Object>{} : rt.spawn(bossLaserSound, at, aim);
    kv::Ref<kv::Object> chargeParticles =
        laserStartParticles.empty() ? kv::Ref<kv::Object>{} : rt.spawn(laserStartParticles, at, aim);
    // At zero health the charge is silenced at once, though its particles stay until the end of
    // the cycle.
    if (health <= 0) removeNow(chargeSound);
    co_await kv::wait(kChargeSeconds);

    if (health <= 0) {
        removeNow(chargeSound);
    } else {
        // The shot leaves from where the muzzle is now.
        if (kv::Object* m = bossBarrel.get()) {
            at = m->position();
            aim = m->rotation();
        }
        if (!laser.empty())
            if (kv::Object* beam = rt.spawn(laser, at + kv::Vec3{0, kLaserRaise, 0}, aim).get())
                beam->destroy(static_cast<float>(kLaserSeconds));
        if (!laserCollider.empty())
            if (kv::Object* area = rt.spawn(laserCollider, at, aim).get()) {
                area->setLocalScale({1, 0, 1});  // grows to its full length by itself
                area->destroy(static_cast<float>(kLaserSeconds));
            }
        // With isEarthDestroyed set during the charge, the beam still appears but the impact and
        // its two waits are left out.
        if (health > 0 && !gameState(*this).combat.isEarthDestroyed) {
            co_await kv::wait(kImpactAfter);
            kv::Ref<kv::Object> impact;
            if (kv::Object* target = bossTarget.get())
                if (!laserEndParticles.empty()) impact = rt.spawn(laserEndParticles, target->position());
            co_await kv::wait(kImpactSeconds);
            removeAfter(impact, kImpactRemoval);
        }
    }
    // These delays count from the end of the attack, not from the spawn.
    removeAfter(chargeParticles, kChargeRemoval);
    removeAfter(chargeSound, kChargeRemoval);
    co_await kv::wait(kCycleRest);
}

void Boss1::update() {
    healthFill = static_cast<float>(health);
    // Scales the easing with the frame's length: a 0.02 s frame gives 0.08.
    lerpSpeed = static_cast<float>(time().deltaTime) * 4;
    easeHealthBar(healthFill, lerpSpeed);
    if (diesNow()) destruction();
}

void Boss1::destruction() {
    kv::Runtime& rt = runtime();
    kv::Object& saucer = body();
    // Taken once, so the explosion, the pieces and the pod all start from the same place.
    kv::Vec3 at = saucer.position();
    kv::Quat rotation = saucer.rotation();
    SpawnFor(rt, bossExplosionParts, at, rotation, kExplosionSeconds);
    if (!bossPieces.empty()) rt.spawn(bossPieces, at, rotation);
    if (!escapeShip.empty())
        if (kv::Object* pod = rt.spawn(escapeShip, at, rotation).get()) {
            pod->translate({0, kPodRise, 0});
            rt.tweens().move(*pod, kPodExit, kPodSeconds).setEase(kv::Ease::InOutBack);
        }
    // The bar eases no further once the saucer is gone: show it empty.
    if (kv::Image* bar = imageHealth.get()) bar->fillAmount = 0;
    object().destroy();
    Play(kExplosionSound);
}
