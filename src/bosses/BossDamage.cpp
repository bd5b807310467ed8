/*
 * Turns taps and trigger contacts into lost health, reaching the health, alive flag and beam time
 * through virtual methods so that a hit area can point them at its boss. Taps and missiles
 * subtract at once; beams and black-hole rings start a routine that subtracts over time.
 */
#include "bosses/BossDamage.h"
#include "audio/Haptics.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
constexpr float kSparkNearer = 0.1f;  // the tap spark draws just in front of the boss
constexpr double kSparkSeconds = 0.6;
}  // namespace

void BossDamage::onTapped() {
    if (!takesHits() || gameState(*this).crossSceneValues.juegoPausado) return;
    bool alive = bossIsAlive();
    // A tap on a downed boss goes on only where its traits allow it, and then without the tap
    // sound.
    if (!alive && !traits_.tapsCountWhenDown) return;
    damagedHealth() -= 1;
    if (alive) Play(traits_.tapSound);
    kv::Vec2 at = runtime().pointerWorld();
    SpawnFor(runtime(), tapSpark, {at, object().position().z - kSparkNearer}, {}, kSparkSeconds);
    tapped();
}

void BossDamage::onTrigger(kv::Object& other) {
    if (!takesHits()) return;
    if (other.tag == tag::Missile) {
        damagedHealth() -= traits_.missileDamage;
        FlashScreen();
    } else if (other.tag == tag::Beam) {
        startRoutine(HexaDamages());
        hitParticles();
        FlashScreen();
    } else if (other.tag == tag::BlackHoleRing) {
        startRoutine(HexaDamages());
        FlashScreen();
    }
}

void BossDamage::hitParticles() {
    kv::Vec3 impact = gameState(*this).combat.hexaCannonImpactPoint;
    kv::Vec3 at{impact.x, impact.y, impact.z - traits_.hitParticlesNearer};
    kv::Ref<kv::Object> made = SpawnFor(runtime(), purpleHitParticles, at, {}, kHitParticlesSeconds);
    if (kv::Object* o = made.get()) o->setLocalScale(kv::Vec3::one() * kHitParticlesScale);
}

kv::Routine BossDamage::HexaDamages() {
    if (!bossIsAlive()) co_return;
    beamTime() = kBeamSeconds;
    // A time of 0 still ticks, so a lone contact runs at 2.5, 2, 1.5, 1, 0.5 and 0: six ticks, 24
    // health. The health is tested before the tick, so the last one can take it below zero, as
    // from 1 to -3.
    while (beamTime() >= 0 && watchedHealth() > 0) {
        damagedHealth() -= kBeamTickDamage;
        beamTime() -= kBeamTick;
        Haptics::Pop(runtime());
        co_await kv::wait(kBeamTick);
    }
}
