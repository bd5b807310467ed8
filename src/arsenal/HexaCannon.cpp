/*
 * Counts a turret's recharge down and, once it is charged and armed, turns the next touch into a
 * shot. awake() and start() settle the recharge time, update() counts and aims, HexaButton() arms,
 * and fire() starts the sound, the ray cast and the delayed beam, then restarts the recharge. The
 * ray cast only records where a boss was hit; the beam comes later, from the shot() routine.
 */
#include "arsenal/HexaCannon.h"
#include <sstream>
#include "arsenal/ArsenalAim.h"
#include "arsenal/ArsenalTables.h"
#include "content/Tags.h"
#include "enemies/HitConvention.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

void HexaCannon::awake() {
    if (gameState(*this).record.user != 1) return;  // the group and the button stay hidden
    kv::setActive(hexaCannonGroup, true);
    if (kv::Button* b = hexaCannonButton.get()) b->object().setActive(true);
    if (auto t = ArsenalTables::cannonRecharge(gameState(*this).record.hexaCannonLvl)) initialCooldown = *t;
}

void HexaCannon::start() {
    maskBosses = kBossLayerMask;
    // Runs after awake(), so the tutorial time replaces the one set from the cannon's level; it
    // must also come before the copy into cdrCountdown below.
    if (ArsenalTables::inTutorial(runtime())) initialCooldown = ArsenalTables::kTutorialCannonRecharge;
    soundEffects = SoundEffectPlayer::Take(runtime());
    cdrCountdown = initialCooldown;  // every level starts uncharged
}

void HexaCannon::HexaButton() {
    if (!charged()) return;
    isActivated = true;
    kv::setActive(canvasSV, true);
}

void HexaCannon::update() {
    kv::Runtime& rt = runtime();
    // Keeps falling below zero while a charged cannon waits, which is why charged() tests for 0 or
    // below.
    cdrCountdown -= static_cast<float>(time().deltaTime);
    kv::setActive(squareGlow, charged());
    if (!isActivated || !charged()) return;

    kv::Vec3 aimed = ArsenalAim::pointerWorld(rt);
    if (kv::Object* head = upperPart.get()) ArsenalAim::turnUpTowards(*head, aimed.xy());
    if (ArsenalAim::touchedGame(rt)) fire(aimed);
}

void HexaCannon::fire(kv::Vec3 aimed) {
    kv::Runtime& rt = runtime();
    SoundEffectPlayer::play(soundEffects, "SL");
    startRoutine(shot());
    // Disarming here makes each shot need a new press of the button, even once the recharge is
    // over.
    isActivated = false;
    kv::setActive(canvasSV, false);
    if (kv::Object* muzzle = barrel.get())
        HitConvention::SpawnFor(rt, cannonParticles, muzzle->position(), muzzle->rotation(), kMuzzleSeconds);
    ArsenalAim::placeCrosshair(rt, crosshair, aimed, object().rotation());
    rayCast(aimed.xy());
    cdrCountdown = initialCooldown;
}

void HexaCannon::rayCast(kv::Vec2 aimed) {
    kv::Object* muzzle = barrel.get();
    if (!muzzle) return;
    kv::Vec2 from = muzzle->position().xy();
    // The touch gives a direction, not a limit: from (0, 0) with a touch at (0, 3), a boss at (0,
    // 8) is still hit. The mask keeps other layers from stopping the ray.
    auto hit = runtime().physics().rayCast(from, aimed - from, 1e6f, maskBosses);
    if (!hit) return;
    auto* other = static_cast<kv::Object*>(hit->user);
    std::ostringstream point;
    point << "(" << hit->point.x << ", " << hit->point.y << ")";
    kv::Log::info("el raycast golpeo algo");
    kv::Log::info("hit " + (other ? other->name : std::string("?")));
    kv::Log::info("hit " + point.str());
    kv::Log::info("hit " + hit->collider);
    // Without a hit on one of these tags the stored impact point keeps its earlier value.
    if (other && (other->tag == tag::Boss || other->tag == tag::Boss2)) {
        gameState(*this).combat.hexaCannonImpactPoint.x = hit->point.x;
        gameState(*this).combat.hexaCannonImpactPoint.y = hit->point.y;
        kv::Log::info("el raycast se dibujo y golpeo el collider");
    }
}

kv::Routine HexaCannon::shot() {
    if (!ArsenalTables::inTutorial(runtime())) {
        gameState(*this).record.hexaCannonDisparado = saturatingAdd(gameState(*this).record.hexaCannonDisparado, 1);
        ProgressSaver::Save_hexaCannonDisparado(runtime());
    }
    co_await kv::wait(kBeamDelay);
    // Read after the delay, so the beam starts where the barrel is by then, not where it was at
    // the touch. If the barrel is gone, no beam appears, though the shot has been counted.
    kv::Object* muzzle = barrel.get();
    if (!muzzle) co_return;
    kv::Runtime& rt = runtime();
    // The removal is booked with the beam, so a cannon hidden mid-shot (the
    // planet destroyed) cannot leave its beam behind for good.
    const float life = static_cast<float>(kBeamSeconds + kBeamRemoval);
    HitConvention::SpawnFor(rt, laserParticles, muzzle->position(), muzzle->rotation(), life);
    HitConvention::SpawnFor(rt, laserCollider, ArsenalAim::behind(muzzle->position()), muzzle->rotation(), life);
    co_await kv::wait(kBeamSeconds);
}
