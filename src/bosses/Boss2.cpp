#include "bosses/Boss2.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundSettings.h"
#include "bosses/Boss2HitArea.h"
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "enemies/HitConvention.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
struct Boss2Position {
    kv::Vec3 at{};
};

const kv::Vec3 kUp{0, 1, 0};

// The explosion after the shattering: its sound and its particles where the body was.
void explode(kv::Runtime& rt, const kv::Ref<SoundEffectPlayer>& fx, const std::string& particles, kv::Vec3 at,
             kv::Quat rotation) {
    SoundEffectPlayer::play(fx, Boss2::kExplosionSound);
    HitConvention::SpawnFor(rt, particles, at, rotation, Boss2::kExplosionSeconds);
}
}  // namespace

kv::Vec3& Boss2::boss2pos(kv::Runtime& rt) { return gameState(rt).part<Boss2Position>().at; }

kv::Object& Boss2::body() const {
    kv::Object* b = boss.get();
    return b ? *b : object();
}

void Boss2::awake() {
    BossBase::awake();
    // Until the hit part's first copy, what the last station left.
    healthSeen = fight(runtime()).records[number() - 1].health;
    boss2pos(runtime()) = body().position();
    // The hit part and the ring are made at the origin, where the planet is; they
    // take the body's place before any contact is looked at, or the planet would
    // take the hit part for the station ramming it.
    if (kv::Object* hit = col2D.get())
        if (auto* col = hit->get<Boss2HitArea>()) col->follow();
    if (kv::Object* ring = outerRing.get()) ring->setPosition(boss2pos(runtime()));
}

void Boss2::start() {
    soundEffects = SoundEffectPlayer::Take(runtime());
    chargeStarted = turnPending = destructionDone = false;
    turned120 = turned240 = turned360 = false;
    alive = true;
    upright_ = body().localRotation();
    startRoutine(Boss2_1());
}

kv::Routine Boss2::Boss2_1() {
    if (kv::Object* wayPoint = bossWayPoint.get()) co_await BossPattern::Arrive(body(), wayPoint->position());
    else co_await kv::wait(BossPattern::kArrivalSeconds);
    throwing_ = startRoutine(Boss2_2());
}

kv::Routine Boss2::Boss2_2() {
    kv::Runtime& rt = runtime();
    while (alive && !gameState(*this).combat.isEarthDestroyed && !chargeStarted)
        for (int point : kLaunchPoints) {
            StartTurn();
            if (point < static_cast<int>(spawnPoints.size()))
                if (kv::Object* p = spawnPoints[static_cast<std::size_t>(point)].get())
                    rt.spawn(diamond, p->position(), p->rotation());
            co_await kv::wait(diamondSpawnRate);
        }
}

void Boss2::StartTurn() {
    if (chargeStarted) return;
    bool* done[] = {&turned120, &turned240, &turned360};
    kv::Ref<kv::Object>* looks[] = {&interior, &interiorA, &interiorN, &interiorR};
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        if (healthSeen > kTurns[i].atHealth || *done[i]) continue;
        *done[i] = true;
        kv::setActive(*looks[i], false);
        kv::setActive(*looks[i + 1], true);
        turnTo(kTurns[i].toDegrees);
        HitConvention::SpawnFor(runtime(), turnSound, body().position(), body().rotation(), kTurnSoundSeconds);
    }
}

void Boss2::setYaw(float degrees) {
    yaw_ = degrees;
    // The rotation is rebuilt from upright_ and the total angle, not added to the current one, so
    // rounding does not build up in the quaternion.
    body().setLocalRotation(upright_ * kv::Quat::axisAngle(kUp, degrees));
}

// The angle is tweened rather than the rotation, so a turn always goes forwards,
// even when two turns start in the same check.
void Boss2::turnTo(float degrees) {
    auto& tweens = runtime().tweens();
    // A turn still under way is dropped, and the new one sets out from the angle reached so far.
    tweens.cancel(turnTween_);
    // The tween holds a reference that is looked up at each step, so a step after the boss is gone
    // does nothing.
    kv::Ref<Boss2> self = ref<Boss2>();
    turnTween_ = tweens.value(yaw_, degrees, kTurnSeconds, [self](float v) {
                           if (Boss2* b = self.get()) b->setYaw(v);
                       })
                     .setEase(kv::Ease::OutCubic)
                     .id();
}

void Boss2::update() {
    kv::Object& b = body();
    boss2pos(runtime()) = b.position();
    if (kv::Object* ring = outerRing.get()) ring->setPosition(b.position());

    if (healthSeen <= 0) {
        // Nothing of the fight goes on: neither its routines nor the glide it is in.
        stopAllRoutines();
        runtime().tweens().cancelAll(b);
        runtime().tweens().cancel(turnTween_);
        if (BossPattern::DeathOnce(true, alive, destructionDone)) destruction();
        return;
    }
    easeBar();

    if (alive && !gameState(*this).combat.isEarthDestroyed && healthSeen <= kChargeAtHealth && !chargeStarted) {
        stopRoutine(throwing_);
        chargeStarted = true;
        runtime().tweens().cancel(turnTween_);
        startRoutine(Boss2_3());
    }
}

void Boss2::fixedUpdate() {
    if (turnPending) setYaw(yaw_ + bossRotationSpeed * static_cast<float>(time().deltaTime));
}

kv::Routine Boss2::Boss2_3() {
    if (PlaybackChannel* hum = bossChargeSound.get()) {
        hum->setVolume(SoundSettings::effectVolume(runtime().prefs()));
        hum->Play();
    }
    turnPending = true;
    for (int step = 0; step < kSpinSteps; ++step) {
        bossRotationSpeed += kSpinGain;
        if (healthSeen <= 0)
            if (PlaybackChannel* hum = bossChargeSound.get()) hum->Stop();
        co_await kv::wait(kSpinStepSeconds);
    }
    kv::Object& b = body();
    auto& tweens = runtime().tweens();
    if (kv::Object* target = bossTarget.get()) tweens.move(b, target->position(), bossAttackTime).setEase(kv::Ease::InQuint);
    co_await kv::wait(bossAttackTime);
    tweens.move(b, {0, kExitHeight, b.position().z}, kExitSeconds).setEase(kv::Ease::InQuint);
    co_await kv::wait(kExitSeconds);
    if (PlaybackChannel* hum = bossChargeSound.get()) hum->Stop();
}

void Boss2::easeBar() {
    easeHealthBar(static_cast<float>(healthSeen), static_cast<float>(time().deltaTime) * 4);
}

void Boss2::destruction() {
    kv::Runtime& rt = runtime();
    kv::Object& b = body();
    if (kv::Object* fragments = HitConvention::SpawnFor(rt, tetFrag, b.position(), {}, kFragmentsSeconds).get())
        fragments->translate({0, 0, kFragmentsBehind});
    // The body stays where it shattered: the explosion finds it there, even once it is gone.
    invoke("ParticulasDestruccion", kExplosionAfter,
           [&rt, fx = soundEffects, particles = destroyedParticles, at = b.position(), rotation = b.rotation()] {
               explode(rt, fx, particles, at, rotation);
           });
    // The bar eases no further once the body is hidden: show it empty.
    if (kv::Image* bar = imageHealth.get()) bar->fillAmount = 0;
    BossFalse();
}

void Boss2::DestructionParticles() { explode(runtime(), soundEffects, destroyedParticles, body().position(), body().rotation()); }

void Boss2::BossFalse() {
    if (PlaybackChannel* hum = bossChargeSound.get()) hum->Stop();
    kv::setActive(col2D, false);
    kv::setActive(outerRing, false);
    body().setActive(false);
}
