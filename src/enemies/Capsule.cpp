/*
 * Flies the capsule through a timed pattern: the arrival routine brings it to the right end of the
 * firing line and hands over to an endless attack routine, and both move it by tweens. The ids of
 * routines and tweens are kept so that the whole pattern can be ended at once, for the ram or for
 * a black hole's ring. In each frame the ram is decided before the inherited death check runs.
 */
#include "enemies/Capsule.h"
#include "content/Tags.h"
#include "enemies/OffScreen.h"
#include "platform/core/Runtime.h"

Capsule::Capsule() {
    health = kHealth;
    tapDamage = kTapDamage;
    tapSound = kTapSound;
    countsInTutorial = true;
}

void Capsule::start() {
    Destructible::start();
    arrival_ = startRoutine(Arrival());
    tackleStarted = false;
}

// Each move takes 1 s of a 1.5 s wait, which leaves half a second at rest before the next step.
kv::Routine Capsule::Arrival() {
    moveTo(kEntry);
    co_await kv::wait(kEntryRestSeconds);
    moveTo(kLineRight);
    co_await kv::wait(kEntryRestSeconds);
    attack_ = startRoutine(Attack());
}

void Capsule::moveTo(kv::Vec3 to) { idmove = runtime().tweens().move(object(), to, kEntryMoveSeconds).id(); }

// One pass: left along the line with four shots pointing the same way, then
// back with four from the upper barrel, whose direction alternates.
kv::Routine Capsule::Attack() {
    // With the default values the waits of one glide add up to its 16 s: 4 + 2 + 3 × 2 + 4. This
    // holds while rateFire is an eighth of movementTime; changing one alone puts shots and glide
    // out of step.
    const double quarter = movementTime / 4;
    for (;;) {
        idmove = runtime().tweens().move(object(), kLineLeft, movementTime).id();
        co_await kv::wait(quarter);
        halfTurn();
        co_await kv::wait(rateFire);
        // Changing barrels with each half turn keeps the direction: upper at 180 degrees, lower at
        // 360, upper at 540, lower at 720.
        for (const kv::Ref<kv::Object>& barrel : {barrelUp, barrelDown, barrelUp}) {
            fire(barrel);
            halfTurn();
            co_await kv::wait(rateFire);
        }
        fire(barrelDown);
        co_await kv::wait(quarter);

        idmove = runtime().tweens().move(object(), kLineRight, movementTime).id();
        co_await kv::wait(quarter);
        halfTurn();
        co_await kv::wait(rateFire);
        for (int shot = 0; shot < 3; ++shot) {
            fire(barrelUp);
            halfTurn();
            co_await kv::wait(rateFire);
        }
        fire(barrelUp);
        co_await kv::wait(quarter);
    }
}

void Capsule::fire(const kv::Ref<kv::Object>& barrel) {
    kv::Object* b = barrel.get();
    if (!b) return;
    SpawnFor(runtime(), smallLaserTemplate, b->position(), b->rotation(), kShotSeconds);
    SpawnFor(runtime(), laserSound, b->position(), b->rotation(), kShotSeconds);
}

// The tween lasts rateFire, the same as the wait that follows each call, so the turn is over when
// the next shot leaves.
void Capsule::halfTurn() {
    turned_ += 180;
    idrotate = runtime().tweens().rotateZ(object(), turned_, rateFire).id();
}

// Tweens and routines have to end together: a routine left running would start another tween after
// its wait.
void Capsule::stopPattern() {
    stopRoutine(arrival_);
    stopRoutine(attack_);
    runtime().tweens().cancel(idmove);
    runtime().tweens().cancel(idrotate);
}

void Capsule::update() {
    if (health <= kTackleAt && !tackleStarted && !dead()) {
        stopPattern();
        object().body().addForce({0, -kTackleForce});
        tackleStarted = true;
    }
    CheckDeath();
    // Goes straight to removal, so a ram that misses counts no kill and leaves no remains.
    if (tackleStarted && !dead() && OffScreen::beyond(runtime().camera(), object().position().xy())) object().destroy();
}

void Capsule::onContact(kv::Object& other) {
    if (other.tag == tag::BlackHoleRing) stopPattern();
}

void Capsule::leaveRemains() {
    SpawnFor(runtime(), capsuleExplosionParts, object().position(), object().rotation(), kPartsSeconds);
    SpawnFor(runtime(), capsuleExplosion, object().position(), object().rotation(), kExplosionSeconds);
}
