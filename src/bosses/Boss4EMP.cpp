/*
 * Carries one charge from launch to its end: awake picks the strength of the push, start gives it
 * once, and from then on fixedUpdate only turns the charge as it drifts. Spent health, the beam,
 * the planet or leaving the view ends it, each through destroy(). The tap, update and trigger
 * handlers test removalRequested() first, so a charge already on its way out cannot strike or
 * explode again.
 */
#include "bosses/Boss4EMP.h"
#include <cmath>
#include "arsenal/Missile.h"
#include "audio/Haptics.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

void Boss4EMP::awake() {
    chargeLaunchForce = runtime().activeScene() == scene::CallistoBoss ? kBossLevelForce : kLevelForce;
}

void Boss4EMP::start() {
    SetUp(runtime());
    object().body().addRelativeForce({0, -chargeLaunchForce});
    SpawnFor(runtime(), launcherSound, object().position(), object().rotation(), kLaunchSoundSeconds);
}

void Boss4EMP::fixedUpdate() {
    // At 25 degrees a second, a step of 0.02 s turns it by 0.5 degrees. Normalizing keeps the
    // rounding of many such products from pulling the quaternion off unit length.
    float turn = turnSpeed * static_cast<float>(time().deltaTime);
    object().setRotation((kv::Quat::zRotation(turn) * object().rotation()).normalized());
}

void Boss4EMP::onTapped() {
    if (object().removalRequested()) return;
    if (!TapDamage(runtime(), empHealth, kTapDamage, "pum")) return;
    kv::Vec2 at = runtime().pointerWorld();
    SpawnFor(runtime(), tapSpark, {at, object().position().z - 0.1f}, {}, kSparkSeconds);
}

void Boss4EMP::update() {
    if (object().removalRequested()) return;
    if (empHealth <= 0) {
        // Taps count no kill.
        explode(kTapExplosionSeconds);
        return;
    }
    const kv::Camera& cam = runtime().camera();
    float halfH = cam.halfHeight();
    // Half the width follows from the aspect: a half height of 8 on a 1080 by 1920 screen gives
    // 4.5, so with the margin the charge goes once its centre is more than 6 units off sideways.
    float halfW = halfH * cam.screenSize.x / cam.screenSize.y;
    kv::Vec2 d = object().position().xy() - cam.center;
    if (std::abs(d.x) > halfW + kViewMargin || std::abs(d.y) > halfH + kViewMargin) object().destroy();
}

void Boss4EMP::onTrigger(kv::Object& other) {
    if (object().removalRequested() || other.removalRequested()) return;
    if (other.tag == tag::Missile) {
        // The charge swallows the missile, which blows up on it as on anything it hits.
        if (const Missile* m = other.get<Missile>()) {
            SpawnFor(runtime(), m->explosionSound, other.position(), {}, Missile::kRemainsSeconds);
            SpawnFor(runtime(), m->explosionParticles, other.position(), {}, Missile::kRemainsSeconds);
        }
        other.destroy();
    } else if (other.tag == tag::Planet) {
        strikePlanet();
    } else if (other.tag == tag::Beam) {
        CountKill(runtime(), true);
        Haptics::Pop(runtime());
        explode(kBeamExplosionSeconds);
    }
}

void Boss4EMP::strikePlanet() {
    kv::Runtime& rt = runtime();
    if (kv::Object* shield = rt.findWithTag(tag::Shield)) {
        gameState(*this).crossSceneValues.seRecibioEMPenEscudoVivo = true;
        shield->destroy();
    }
    // The lock applies whether or not a shield was standing. The timer is set, not added to, so a
    // second strike during a lock starts the 5 s afresh.
    gameState(*this).crossSceneValues.escudosHabilitados = false;
    gameState(*this).crossSceneValues.shieldTimer = kLockSeconds;
    kv::Log::info("timer = 5");
    kv::Quat turn = object().rotation() * kv::Quat::zRotation(kv::Random::range(-360.f, 360.f));
    SpawnFor(rt, empParticles, object().position(), turn, kBurstSeconds);
    SpawnFor(rt, empSound, object().position(), object().rotation(), kStrikeSoundSeconds);
    kv::Log::info("Destruir EMP");
    object().destroy();
}

void Boss4EMP::explode(double seconds) {
    SpawnFor(runtime(), chargeExplosionParticles, object().position(), object().rotation(), seconds);
    SpawnFor(runtime(), chargeExplosionSound, object().position(), object().rotation(), seconds);
    object().destroy();
}
