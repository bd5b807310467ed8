/*
 * Pushes the laser once at start, then watches for its end. Contacts arrive in onTrigger: a
 * missile removes the laser there, while the planet only sets reachedPlanet_, and a later update
 * spawns the impact and destroys the object.
 */
#include "enemies/SmallLaser.h"
#include "audio/FlashImageScript.h"
#include "content/Tags.h"
#include "enemies/HitConvention.h"
#include "enemies/OffScreen.h"
#include "platform/core/Runtime.h"

void SmallLaser::start() {
    flashOverlay = FlashImageScript::Find(runtime());
    object().body().addRelativeForce({0, -laserLaunchForce});
}

void SmallLaser::update() {
    // A laser already marked for removal must not burst on the planet as well.
    if (object().removalRequested()) return;
    if (reachedPlanet_) {
        kv::Runtime& rt = runtime();
        HitConvention::SpawnFor(rt, impactParts, object().position(), object().rotation(), kImpactSeconds);
        HitConvention::SpawnFor(rt, laserCallistoImpactSound, object().position(), object().rotation(), kImpactSeconds);
        object().destroy();
        return;
    }
    if (OffScreen::beyond(runtime().camera(), object().position().xy())) object().destroy();
}

void SmallLaser::onTrigger(kv::Object& other) {
    if (other.removalRequested()) return;
    if (other.tag == tag::Missile) {
        // Once one contact has removed the laser, a second missile touching it starts no further
        // flash.
        if (object().removalRequested()) return;
        if (FlashImageScript* f = flashOverlay.get())
            f->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, _newColor);
        object().destroy();
    } else if (other.tag == tag::Planet) {
        if (!object().removalRequested()) reachedPlanet_ = true;
    } else if (other.tag == tag::Shield) {
        // Shown whether or not the shield has already taken the laser away.
        HitConvention::SpawnFor(runtime(), smallLaserHitParticles, object().position(), object().rotation(), kBurstSeconds);
    }
}
