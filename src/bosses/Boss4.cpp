/*
 * Drives the fight from a table of four health phases, which sets the light and the muzzles fired.
 * After the arrival, an endless attack routine reads the phase, fires four steps, launches an EMP
 * and rests; a second routine shows the shields notice alongside it. Hit areas stay off from awake
 * until the first attack pass, so the boss is not hit through them while it glides in. Update
 * eases the bar and handles death independently of both routines.
 */
#include "bosses/Boss4.h"
#include <climits>
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {

struct PhaseRow {
    int floor;  // the phase holds health from this up
    kv::Color light;
    // The muzzles of each step, b1 ... b5 as 0 ... 4.
    std::array<std::vector<int>, 4> steps;
};
// The rows stand in the order of Boss4::Phase, because rowOf indexes by the phase's value and
// phaseAt casts the row number back. Floors must fall from row to row, since the first match wins.
const PhaseRow kPhases[] = {
    {450, BossHealthColour::kGreen, {{{0}, {1}, {3}, {4}}}},
    {300, BossHealthColour::kYellow, {{{4}, {3}, {1}, {0}}}},
    {150, BossHealthColour::kOrange, {{{3, 1}, {4, 0}, {3, 1}, {4, 0}}}},
    {INT_MIN, BossHealthColour::kRed, {{{0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}}}},
};

const PhaseRow& rowOf(Boss4::Phase p) { return kPhases[static_cast<int>(p)]; }

}  // namespace

// Floors are inclusive: 450 is Green, 449 Yellow and 149 Red. INT_MIN lets the last row catch zero
// and negative health too.
Boss4::Phase Boss4::phaseAt(int health) {
    for (int i = 0; i < 4; ++i)
        if (health >= kPhases[i].floor) return static_cast<Phase>(i);
    return Phase::Red;
}

std::array<std::vector<int>, 4> Boss4::stepsOf(Phase p) { return rowOf(p).steps; }

kv::Color Boss4::lightOf(Phase p) { return rowOf(p).light; }

float Boss4::pauseOf(Phase p) const {
    switch (p) {
    case Phase::Green: return rateFireGreen;
    case Phase::Yellow: return rateFireYellow;
    case Phase::Orange: return rateFireOrange;
    case Phase::Red: break;
    }
    return rateFireRed;
}

void Boss4::awake() {
    // Alive from creation, so a flag left down by an earlier fight cannot end this one.
    BossBase::awake();
    cRepos = kRest;
    cRecoil = kRecoil;
    setHitAreas(false);
}

void Boss4::start() {
    SetUp(runtime());
    startFight();
    gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene();
    paid = false;
    BossPattern::Intro(*this, soundEffects.get(), openingCaption, "TextoInicial");
    startRoutine(Boss4Arrival());
    startRoutine(ShowShieldsDisabled());
}

void Boss4::setHitAreas(bool on) {
    for (auto& area : colliders) kv::setActive(area, on);
}

// The glide runs as a tween beside these waits, so the caption's timing, not the end of the move,
// decides when the attack starts.
kv::Routine Boss4::Boss4Arrival() {
    kv::setActive(lightObject, false);
    if (kv::Object* body = boss4.get())
        runtime().tweens().move(*body, bossWayPoint, kArrivalSeconds).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kCaptionSeconds);
    kv::setActive(openingCaption, false);
    co_await kv::wait(kAttackAfterCaption);
    startRoutine(Boss4Attack());
}

kv::Routine Boss4::ShowShieldsDisabled() {
    for (;;) {
        kv::Object* notice = shieldsDisabledCanvas.get();
        if (!gameState(*this).crossSceneValues.escudosHabilitados && notice && !notice->activeSelf()) {
            notice->setActive(true);
            co_await kv::wait(kNoticeSeconds);
            HideShieldsDisabled();
        } else {
            // This wait also covers a notice that is absent or already showing; without it the
            // loop would spin without ever giving the frame back.
            co_await kv::wait(kNoticeLook);
        }
    }
}

void Boss4::HideShieldsDisabled() { kv::setActive(shieldsDisabledCanvas, false); }

kv::Routine Boss4::Boss4Attack() {
    for (;;) {
        setHitAreas(true);
        kv::setActive(lightObject, true);
        // The phase is read once a pass, so a drop from 450 to 449 in mid-pass changes light,
        // pause and muzzles only at the next pass. A pass lasts four pauses plus globalWait.
        phase_ = phaseAt(health);
        if (kv::ShapeRenderer* light = bossLight.get()) light->color = lightOf(phase_);
        const float pause = pauseOf(phase_);
        // stepsOf returns a copy, which the loop keeps alive across its waits. Muzzles listed in
        // the same step fire together, as Orange's {3, 1} does.
        for (const std::vector<int>& step : stepsOf(phase_)) {
            for (int muzzle : step) Shot(muzzle);
            co_await kv::wait(pause);
        }
        EMPLaunch();
        co_await kv::wait(globalWait);
    }
}

void Boss4::Shot(int n) {
    kv::Object* muzzle = b[n].get();
    if (!muzzle) return;
    // The outer barrels lean in towards the planet: the shot leaves along its barrel.
    runtime().spawn(bossCallistoLaser, muzzle->position(), muzzle->rotation());
    startRoutine(Recoil(c[n], cRecoil[n], cRepos[n]));
    SpawnFor(runtime(), bossCallistoLaserSound, muzzle->position(), muzzle->rotation(), kShotSoundSeconds);
}

// Unlike a laser shot, the EMP takes the boss's own rotation rather than the muzzle's.
void Boss4::EMPLaunch() {
    if (kv::Object* muzzle = b[kCentre].get()) runtime().spawn(bossCallistoEMP, muzzle->position(), object().rotation());
    startRoutine(Recoil(c[kCentre], cRecoil[kCentre], cRepos[kCentre]));
}

// The cannon is passed as a reference by value and looked up again after the wait, because it may
// be gone by the time it should slide back.
kv::Routine Boss4::Recoil(kv::Ref<kv::Object> cannon, kv::Vec3 recoil, kv::Vec3 rest) {
    kv::Object* o = cannon.get();
    if (!o) co_return;
    runtime().tweens().move(*o, recoil, kRecoilSeconds).setEase(kv::Ease::OutCirc);
    co_await kv::wait(kRecoilSeconds);
    if ((o = cannon.get())) runtime().tweens().move(*o, rest, kRecoilSeconds).setEase(kv::Ease::InCirc);
}

void Boss4::update() {
    easeHealthBar(static_cast<float>(health), static_cast<float>(time().deltaTime) * 4);
    if (diesNow()) DestroyBoss4();
}

void Boss4::DestroyBoss4() {
    kv::Runtime& rt = runtime();
    // The blast and the pieces share this offset point, taken from where the boss stands at death.
    kv::Vec3 at = object().position() + blastOffset;
    SpawnFor(rt, destructionParticles, at, object().rotation(), kBlastSeconds);
    Play(kExplosionSound);
    SpawnFor(rt, boss4Pieces, at, object().rotation(), kPiecesSeconds);
    kv::setActive(canvasHealth, false);
    kv::setActive(shieldsDisabledCanvas, false);
    object().setActive(false);
    payLevelEnd();
}
