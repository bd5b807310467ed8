/*
 * Runs the fight as a chain of routines steered by the shared health. start launches Boss5Arrival,
 * which hands over to Boss5Attack; update watches the health each frame, and at the switch it
 * stops that routine and starts BossSwap, which in turn starts BossGatlingShoot. The routines only
 * read the health, at the start of a run or burst, so the changes that cannot wait, the switch and
 * the death, are made in update.
 */
#include "bosses/Boss5.h"
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "bosses/GatlingBarrels.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
// A routine's wait: frame times that add up to it reach it (twelve frames make
// a gatling step), so runs and salvos keep their time rather than slip a frame each.
constexpr double kClockSlack = 1e-6;
// turnWait is a float, so its 0.2 widens to about 0.200000003, a hair more than twelve frames of
// 1/60 s. The slack brings the wait back under that sum and saves a thirteenth frame.
kv::detail::WakeAwaiter pause(double seconds) { return kv::wait(seconds - kClockSlack); }
}  // namespace

// 450 is still green and 449 is yellow. Boss5Attack asks only while the health is above 300, so no
// lower band is needed here.
Boss5::Band Boss5::cannonBandAt(int health) { return health > kYellowFrom ? Band::Green : Band::Yellow; }

// 150 is still orange and 149 is red.
Boss5::Band Boss5::burstBandAt(int health) { return health >= kRedBelow ? Band::Orange : Band::Red; }

kv::Color Boss5::lightOf(Band b) {
    switch (b) {
    case Band::Green: return BossHealthColour::kGreen;
    case Band::Yellow: return BossHealthColour::kYellow;
    case Band::Orange: return BossHealthColour::kOrange;
    case Band::Red: break;
    }
    return BossHealthColour::kRed;
}

void Boss5::awake() {
    // Alive from creation, so a flag left down by an earlier fight cannot end this one.
    BossBase::awake();
    cRepos = kRest;
    cRecoil = kRecoil;
    kv::setActive(col, false);
}

void Boss5::start() {
    SetUp(runtime());
    startFight();
    gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene();
    // A pause left over from an earlier scene must not block the taps.
    gameState(*this).crossSceneValues.juegoPausado = false;
    paid = false;
    // update() starts BossSwap only while this is false; left true, the gatlings would never come.
    swapDone = false;
    BossPattern::Intro(*this, soundEffects.get(), openingCaption, "TextoInicial");
    startRoutine(Boss5Arrival());
}

void Boss5::setBand(Band b) {
    band_ = b;
    if (kv::ShapeRenderer* light = bossLight.get()) light->color = lightOf(b);
}

kv::Routine Boss5::Boss5Arrival() {
    kv::setActive(lightObject, false);
    kv::setActive(shadowObject, false);
    // The move runs beside the waits, not before them: it ends at 8 s, while the waits add up to 4
    // + 5 = 9 s, so the boss has been in place for a second when it can first be hit.
    if (kv::Object* body = boss5.get())
        runtime().tweens().move(*body, bossWayPoint, kArrivalSeconds).setEase(kv::Ease::OutCubic);
    co_await pause(kCaptionSeconds);
    kv::setActive(openingCaption, false);
    co_await pause(kAttackAfterCaption);
    kv::setActive(col, true);
    kv::setActive(lightObject, true);
    kv::setActive(shadowObject, true);
    attack_ = startRoutine(Boss5Attack());
}

// Both kinds of run last 1.4 s with the default rates. Green fires left at 0 and right at 0.4,
// then rests 1 s; yellow fires right at 0.2 and left at 0.4, so its shots come closer together and
// in the other order.
kv::Routine Boss5::Boss5Attack() {
    // Each run chooses its band from the health when it begins; at the switch's
    // health the frame check stops it, and a run that begins there ends.
    while (health > kSwitchHealth) {
        const Band b = cannonBandAt(health);
        setBand(b);
        if (b == Band::Green) {
            CannonShot(0);
            co_await pause(rateFireGreen);
            CannonShot(1);
        } else {
            co_await pause(rateFireYellow);
            CannonShot(1);
            co_await pause(rateFireYellow);
            CannonShot(0);
        }
        co_await pause(kRunRest);
    }
}

// n is 0 for left or 1 for right and indexes the muzzle, the cannon and both its points, so these
// arrays must keep the same order. Without a muzzle there is no shot, kick or sound.
void Boss5::CannonShot(int n) {
    kv::Object* muzzle = cannonMuzzles[n].get();
    if (!muzzle) return;
    // The barrels lean in towards the planet: the shot leaves along its barrel.
    runtime().spawn(bossCallistoLaser, muzzle->position(), muzzle->rotation());
    startRoutine(Recoil(cannons[n], cRecoil[n], cRepos[n]));
    SpawnFor(runtime(), bossCallistoLaserSound, muzzle->position(), muzzle->rotation(), kShotSoundSeconds);
}

// Up and back take 0.8 s together, less than the second or more between two shots of the same
// cannon at the default rates, so two kicks do not fight over it. The cannon is looked up again
// after the wait because it may have gone meanwhile.
kv::Routine Boss5::Recoil(kv::Ref<kv::Object> cannon, kv::Vec3 recoil, kv::Vec3 rest) {
    kv::Object* o = cannon.get();
    if (!o) co_return;
    runtime().tweens().move(*o, recoil, kRecoilSeconds).setEase(kv::Ease::OutCirc);
    co_await kv::wait(kRecoilSeconds);
    if ((o = cannon.get())) runtime().tweens().move(*o, rest, kRecoilSeconds).setEase(kv::Ease::InCirc);
}

kv::Routine Boss5::BossSwap() {
    setBand(Band::Orange);
    kv::Runtime& rt = runtime();
    for (const kv::Ref<kv::Object>& c : cannons)
        if (kv::Object* o = c.get()) {
            SpawnFor(rt, cannonDestructionParticles, o->position(), o->rotation(), kSwitchBlastSeconds);
            SpawnFor(rt, cannonDestructionSound, o->position(), o->rotation(), kSwitchBlastSeconds);
        }
    for (const kv::Ref<kv::Object>& c : cannons) kv::setActive(c, false);
    for (int i = 0; i < 2; ++i)
        if (kv::Object* g = gatlings[i].get()) {
            g->setActive(true);
            rt.tweens().move(*g, kGatlingPlace[i], kSwitchSeconds).setEase(kv::Ease::OutCubic);
        }
    co_await pause(kSwitchSeconds);
    gatlingShoot_ = startRoutine(BossGatlingShoot());
    co_await pause(1);
}

void Boss5::spinGatlings(float degrees, double seconds, kv::Ease ease) {
    // The two turn opposite ways, as mirror images.
    if (GatlingBarrels* left = gatlingBarrels[0].get()) left->turn(degrees, seconds, ease);
    if (GatlingBarrels* right = gatlingBarrels[1].get()) right->turn(-degrees, seconds, ease);
}

// With turnWait at 0.2 a burst is 1 s of spin-up, 20 salvos in 4 s and 1 s of spin-down, then 3 s
// of rest: 9 s in all. A change of turnWait takes effect from the next burst, as step is read
// once.
kv::Routine Boss5::BossGatlingShoot() {
    while (health >= 0 && health <= kSwitchHealth) {
        // The band of a burst is fixed when it begins.
        setBand(burstBandAt(health));
        if (kv::Object* body = boss5.get())
            SpawnFor(runtime(), gatlingTurnSound, body->position(), body->rotation(), kSpinSoundSeconds);
        const double step = turnWait;
        spinGatlings(kSpinTurn, step * 5, kv::Ease::InCubic);
        co_await pause(step * 5);
        for (int i = 0; i < kSalvos; ++i) {
            startRoutine(GatlingRapidFire());
            spinGatlings(kSalvoTurn, step, kv::Ease::Linear);
            co_await pause(step);
        }
        spinGatlings(kSpinTurn, step * 5, kv::Ease::OutCubic);
        co_await pause(step * 5);
        co_await pause(globalWait);
    }
}

kv::Routine Boss5::GatlingRapidFire() {
    for (const kv::Ref<kv::Object>& m : gatlingMuzzles)
        if (kv::Object* muzzle = m.get()) {
            runtime().spawn(bossCallistoLaser, muzzle->position(), muzzle->rotation());
            SpawnFor(runtime(), bossCallistoLaserSound, muzzle->position(), muzzle->rotation(), kShotSoundSeconds);
        }
    // Nothing here waits, so this statement is what makes the function a coroutine.
    co_return;
}

void Boss5::update() {
    easeHealthBar(static_cast<float>(health), static_cast<float>(time().deltaTime) * 4);
    if (health > kSwitchHealth) return;
    // swapDone lets the switch happen once. A hit that takes the health from above 300 to nothing
    // passes through both blocks in one frame: the swap starts and, if diesNow() agrees, is
    // stopped again with everything else.
    if (!swapDone) {
        if (attack_) stopRoutine(attack_);
        swap_ = startRoutine(BossSwap());
        swapDone = true;
    }
    if (diesNow()) {
        stopAllRoutines();
        DestroyBoss5();
    }
}

void Boss5::DestroyBoss5() {
    kv::Runtime& rt = runtime();
    kv::Object* body = boss5.get();
    // Place and rotation are copied before the body is hidden. The offset is added along the world
    // axes and does not turn with the body.
    kv::Vec3 at = (body ? body->position() : object().position()) + blastOffset;
    kv::Quat turn = body ? body->rotation() : object().rotation();
    SpawnFor(rt, destructionParticles, at, turn, kBlastSeconds);
    Play(kExplosionSound);
    SpawnFor(rt, boss5Pieces, at, turn, kPiecesSeconds);
    kv::setActive(canvasHealth, false);
    kv::setActive(boss5, false);
    payLevelEnd();
}
