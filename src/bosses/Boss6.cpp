/*
 * Runs the last boss's fight on a timetable: start launches Boss6Arrival, which starts the endless
 * Boss6Attack, and that turns the body, launches charges, moves the gun and starts a
 * BossGatlingShoot for each burst. Both attack routines measure every step from their own starting
 * time through Until. update colours the lights by the health and, once it is gone, stops both by
 * their stored ids before DestroyBoss6 sends the cabin and the two halves on their ways.
 */
#include "bosses/Boss6.h"
#include <utility>
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "content/Palette.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace {

struct Band {
    int floor;  // the band holds health from this up
    kv::Color colour;
};
// Must stay sorted from the highest floor down, since bandColour takes the first one reached: 450
// is green, 449 yellow, 299 orange, and 149 falls through to red.
const Band kBands[] = {
    {450, BossHealthColour::kGreen},
    {300, BossHealthColour::kYellow},
    {150, BossHealthColour::kOrange},
};

}  // namespace

kv::Color Boss6::bandColour(int health) {
    for (const Band& b : kBands)
        if (health >= b.floor) return b.colour;
    return BossHealthColour::kRed;
}

void Boss6::awake() {
    // Alive from creation, so a flag left down by an earlier fight cannot end this one.
    BossBase::awake();
    b1Guardado = kGunStowed;
    b1Salido = kGunOut;
    kv::setActive(col, false);
}

void Boss6::start() {
    SetUp(runtime());
    startFight();
    gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene();
    gameState(*this).crossSceneValues.juegoPausado = false;
    paid = false;
    BossPattern::Intro(*this, soundEffects.get(), openingCaption, "TextoInicial");
    startRoutine(Boss6Arrival());
}

kv::Routine Boss6::Boss6Arrival() {
    kv::setActive(lightObject, false);
    kv::Runtime& rt = runtime();
    if (kv::Object* body = boss6.get()) rt.tweens().move(*body, bossWayPoint, kArrivalSeconds).setEase(kv::Ease::OutCubic);
    // The cabin has its own move with the same time and easing, ending at the body's x and y but
    // at its own depth.
    if (kv::Object* cabin = escapeCabin.get())
        rt.tweens().move(*cabin, {bossWayPoint.x, bossWayPoint.y, kCabinZ}, kArrivalSeconds).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kCaptionSeconds);
    kv::setActive(openingCaption, false);
    co_await kv::wait(kAttackAfterCaption);
    // A boss no longer alive by now gets neither a hit area nor an attack.
    if (!alive) co_return;
    kv::setActive(col, true);
    kv::setActive(lightObject, true);
    attack_ = startRoutine(Boss6Attack());
}

// Tweens the angle instead of the rotation, so a turn of 360 degrees or more is really made, where
// blending between the end poses would take the short way. Each frame sets the starting pose
// turned by the whole angle so far, so no rounding adds up. Two turns running at once on one
// object would overwrite each other.
void Boss6::TurnBy(kv::Object& o, kv::Vec3 axis, float degrees, double seconds, kv::Ease ease) {
    kv::Ref<kv::Object> turned = o.ref();
    const kv::Quat from = o.localRotation();
    runtime().tweens().value(0, degrees, seconds, [turned, from, axis](float d) {
        if (kv::Object* t = turned.get()) t->setLocalRotation(from * kv::Quat::axisAngle(axis, d));
    }).setEase(ease);
}

void Boss6::HalfTurn() {
    kv::Object* body = boss6.get();
    if (!body) return;
    TurnBy(*body, {0, 0, 1}, kHalfTurn, kTurnSeconds, kv::Ease::Linear);
    SpawnFor(runtime(), bossTurnSound, body->position(), body->rotation(), kTurnSoundSeconds);
}

void Boss6::EMPLaunch() {
    // The charge pushes itself off along its own down: the launcher faces the planet after a half turn.
    if (kv::Object* launcher = b2.get()) runtime().spawn(EMP, launcher->position(), launcher->rotation());
}

void Boss6::MoveGun(kv::Vec3 to) {
    if (kv::Object* gun = c1.get()) runtime().tweens().moveLocal(*gun, to, kGunSeconds).setEase(kv::Ease::InOutBack);
}

// Only the latest id is kept, so a burst must end before the next begins or update() could not
// stop it. A burst lasts (10 + kBurstShots) * turnWait, and starts are at least 10 + globalWait
// apart.
void Boss6::StartBurst() { burst_ = startRoutine(BossGatlingShoot()); }

// The target is fixed from the given start: a step due at 2 that wakes at 2.01 still leaves the
// next one due at 4, not 4.01.
kv::detail::WakeAwaiter Boss6::Until(double from, double offset) {
    const double at = from + offset;
    return kv::until([this, at] { return time().time >= at - kClockSlack; });
}

kv::Routine Boss6::Boss6Attack() {
    for (;;) {
        if (health <= 0) co_return;
        ++runs_;
        // Each step at its own time from the start of the run, so the frames'
        // rounding never adds up over the run. The first half lowers the
        // gatling a second after the turn back; the second lowers it as the burst starts.
        const double t0 = time().time;
        // If globalWait were 3, the second half would begin at 15, its burst at 18, the gun would
        // go back at 25 and the next run would start at 28.
        const double secondHalf = 12 + globalWait;
        HalfTurn();
        co_await Until(t0, kTurnSeconds);
        EMPLaunch();
        co_await Until(t0, 2);
        HalfTurn();
        co_await Until(t0, 4);
        MoveGun(b1Salido);
        co_await Until(t0, 5);
        StartBurst();
        co_await Until(t0, 12);
        MoveGun(b1Guardado);
        co_await Until(t0, secondHalf);
        HalfTurn();
        co_await Until(t0, secondHalf + kTurnSeconds);
        EMPLaunch();
        co_await Until(t0, secondHalf + 2);
        HalfTurn();
        co_await Until(t0, secondHalf + 3);
        MoveGun(b1Salido);
        StartBurst();
        co_await Until(t0, secondHalf + 10);
        MoveGun(b1Guardado);
        co_await Until(t0, secondHalf + 10 + globalWait);
    }
}

kv::Routine Boss6::BossGatlingShoot() {
    if (health <= 0) co_return;
    const double t0 = time().time;
    // The spin-up lasts five steps. With a turnWait of 0.2 the first shot leaves at 1.0, the next
    // at 1.2, and so on, each with its own turn of the gun.
    const double spin = 5 * turnWait;
    kv::Object* gun = c1.get();
    if (kv::Object* body = boss6.get())
        SpawnFor(runtime(), gatlingTurnSound, body->position(), body->rotation(), kSpinSoundSeconds);
    if (gun) TurnBy(*gun, {0, 1, 0}, kSpinUpDegrees, spin, kv::Ease::InCubic);
    co_await Until(t0, spin);
    for (int i = 0; i < kBurstShots; ++i) {
        GatlingRapidFire();
        if ((gun = c1.get())) TurnBy(*gun, {0, 1, 0}, kStepDegrees, turnWait, kv::Ease::Linear);
        co_await Until(t0, spin + turnWait * (i + 1));
    }
    if ((gun = c1.get())) TurnBy(*gun, {0, 1, 0}, kSpinUpDegrees, spin, kv::Ease::OutCubic);
    co_await Until(t0, 2 * spin + turnWait * kBurstShots);
}

void Boss6::GatlingRapidFire() {
    kv::Object* muzzle = b1.get();
    kv::Object* body = boss6.get();
    if (!muzzle || !body) return;
    // The place comes from the muzzle but the rotation from the body, so the gun's spin does not
    // set the angle of the shot.
    runtime().spawn(bossGreenLaser, muzzle->position(), body->rotation());
    SpawnFor(runtime(), bossGreenLaserSound, muzzle->position(), body->rotation(), kShotSoundSeconds);
}

void Boss6::update() {
    // At zero the colours are left alone, so the white that DestroyBoss6 gives the sigil is not
    // painted over on later frames.
    if (health > 0) {
        const kv::Color band = bandColour(health);
        if (kv::ShapeRenderer* light = bossLight.get()) light->color = band.withAlpha(1);
        if (kv::ShapeRenderer* emblem = sigil.get()) emblem->color = band;
    }
    easeHealthBar(static_cast<float>(health), static_cast<float>(time().deltaTime) * 4);
    if (health <= 0) {
        // Nothing the fight started goes on: no shot and no charge leaves after this frame.
        if (attack_) stopRoutine(attack_);
        if (burst_) stopRoutine(burst_);
        attack_ = burst_ = {};
    }
    if (diesNow()) DestroyBoss6();
    payLevelEnd();
}

// The last boss beaten for the first time: the game is won, the won screen tells the end.
void Boss6::firstWin() { gameState(*this).crossSceneValues.finaleDue = true; }

void Boss6::DestroyBoss6() {
    kv::Runtime& rt = runtime();
    SpawnFor(rt, destructionParticles, object().position(), object().rotation(), kBlastSeconds);
    Play(kExplosionSound);
    kv::setActive(c1, false);
    kv::setActive(lightObject, false);
    kv::setActive(canvasHealth, false);
    if (kv::ShapeRenderer* emblem = sigil.get()) emblem->color = Palette::white;
    if (kv::Object* cabin = escapeCabin.get()) {
        rt.tweens().move(*cabin, kCabinEscape, kCabinSeconds).setEase(kv::Ease::InOutBack);
        if (kv::Object* thruster = cabin->findChild(kCabinThruster)) thruster->setActive(true);
    }
    // Each half is paired with its local end point and its turn in degrees; a missing half is
    // skipped. The fade waits kHalvesFadeAfter and takes the rest of kHalvesSeconds, so move, turn
    // and fade end together and the delay must stay the shorter of the two.
    const std::pair<kv::Object*, std::pair<kv::Vec3, float>> halves[] = {{bodyUp.get(), {kUpperHalfTo, kUpperHalfTurn}},
                                                                         {bodyDown.get(), {kLowerHalfTo, kLowerHalfTurn}}};
    for (const auto& [half, to] : halves) {
        if (!half) continue;
        rt.tweens().moveLocal(*half, to.first, kHalvesSeconds).setEase(kv::Ease::OutCubic);
        TurnBy(*half, {0, 0, 1}, to.second, kHalvesSeconds, kv::Ease::OutCubic);
        // Fading as they go, so they are all but gone when they are hidden.
        rt.tweens().alpha(*half, 0, kHalvesSeconds - kHalvesFadeAfter).setDelay(kHalvesFadeAfter).setEase(kv::Ease::InCubic);
    }
    // Due just as the halves' tweens end; hiding them sooner would cut the flight short. Only the
    // halves are hidden then, not boss6 itself.
    invoke("BodyFalse", kHalvesSeconds, [this] { BodyFalse(); });
}

void Boss6::BodyFalse() {
    kv::setActive(bodyUp, false);
    kv::setActive(bodyDown, false);
}
