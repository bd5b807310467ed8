/*
 * Steers a missile in the physics steps and ends it in the frame updates. fixedUpdate() picks the
 * target afresh on each step and sets spin and velocity, onTrigger() only clears missileAlive, and
 * the next update() turns that into the explosion and the removal.
 */
#include "arsenal/Missile.h"
#include <algorithm>
#include "arsenal/ArsenalAim.h"
#include "audio/Haptics.h"
#include "enemies/HitConvention.h"
#include "audio/SoundSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

kv::Object* Missile::chooseTarget(kv::Runtime& rt) {
    for (const char* tag : kTargetTags)
        if (kv::Object* o = rt.findWithTag(tag)) return o;
    return nullptr;
}

void Missile::start() {
    Haptics::Prepare();
    rb = object().body();
    if (PlaybackChannel* engine = propulsionSound.get()) {
        engine->setVolume(SoundSettings::effectVolume(runtime().prefs()));
        // With randomPitchFX at 0.1 the pitch falls between 0.95 and 1.05, so the missiles of a
        // salvo do not all sound alike.
        engine->setPitch(1 + kv::Random::range(-randomPitchFX / 2, randomPitchFX / 2));
        engine->setLoop(true);
        engine->Play();
    }
}

void Missile::fixedUpdate() {
    kv::Object* chased = chooseTarget(runtime());
    target = chased ? chased->ref() : kv::Ref<kv::Object>();
    if (!chased) {
        // Course and spin as they were; a missile launched with nothing to chase
        // flies straight out along its nose, so it leaves the view and is removed.
        if (rb.velocity().lengthSquared() < 1e-6f) {
            kv::Vec3 nose = object().up();
            rb.setVelocity(kv::Vec2{nose.x, nose.y}.normalized() * speed);
        }
        return;
    }
    kv::Vec2 pos = object().position().xy();
    kv::Vec3 dir{(chased->position().xy() - pos).normalized(), 0};
    kv::Vec3 nose = object().up();
    nose.z = 0;
    // Both vectors lie in the plane, so z is the signed sine of the angle between them. A target
    // 30 degrees off the nose gives 0.5, thus 100 degrees per second at the preset rotateSpeed;
    // the minus sign below turns the nose towards the target.
    float turn = kv::Quat::cross(dir, nose).z;
    rb.setAngularVelocity(-turn * rotateSpeed);
    rb.setVelocity(nose.xy() * speed);
}

void Missile::onTrigger(kv::Object& other) {
    if (std::find(kExplodeOnTags.begin(), kExplodeOnTags.end(), other.tag) == kExplodeOnTags.end()) return;
    Haptics::Pop(runtime());
    // Several contacts before the next update() still give a single explosion.
    missileAlive = false;
}

void Missile::update() {
    kv::Runtime& rt = runtime();
    if (missileAlive) {
        // A missile with a target may leave the view and turn back, so only one without a target
        // is removed here.
        if (!target && ArsenalAim::outsideView(rt, object().position().xy())) object().destroy();
        return;
    }
    if (PlaybackChannel* engine = propulsionSound.get()) engine->Stop();
    kv::Vec3 at = object().position();
    HitConvention::SpawnFor(rt, explosionSound, at, {}, kRemainsSeconds);
    HitConvention::SpawnFor(rt, explosionParticles, at, {}, kRemainsSeconds);
    object().destroy();
}
