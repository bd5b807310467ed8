#include "bosses/Boss4.h"
#include <climits>
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "state/Controlador.h"
#include "state/GameState.h"

namespace {

struct PhaseRow {
    int floor;  // the phase holds health from this up
    kv::Color light;
    // The muzzles of each step, b1 ... b5 as 0 ... 4.
    std::array<std::vector<int>, 4> steps;
};
const PhaseRow kPhases[] = {
    {450, BossHealthColour::kGreen, {{{0}, {1}, {3}, {4}}}},
    {300, BossHealthColour::kYellow, {{{4}, {3}, {1}, {0}}}},
    {150, BossHealthColour::kOrange, {{{3, 1}, {4, 0}, {3, 1}, {4, 0}}}},
    {INT_MIN, BossHealthColour::kRed, {{{0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 3, 4}}}},
};

const PhaseRow& rowOf(Boss4::Phase p) { return kPhases[static_cast<int>(p)]; }

}  // namespace

Boss4::Phase Boss4::phaseAt(int health) {
    for (int i = 0; i < 4; ++i)
        if (health >= kPhases[i].floor) return static_cast<Phase>(i);
    return Phase::Red;
}

std::array<std::vector<int>, 4> Boss4::stepsOf(Phase p) { return rowOf(p).steps; }

kv::Color Boss4::lightOf(Phase p) { return rowOf(p).light; }

float Boss4::pauseOf(Phase p) const {
    switch (p) {
    case Phase::Green: return rateFireVerde;
    case Phase::Yellow: return rateFireAmarillo;
    case Phase::Orange: return rateFireNaranja;
    case Phase::Red: break;
    }
    return rateFireRojo;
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
    gameState(*this).controlador.escenaActiva = runtime().activeScene();
    paid = false;
    BossPattern::Intro(*this, fxmanager0.get(), textoInicial, "TextoInicial");
    startRoutine(Boss4llegada());
    startRoutine(EscudosCanvas());
}

void Boss4::setHitAreas(bool on) {
    for (auto& area : colliders) kv::setActive(area, on);
}

kv::Routine Boss4::Boss4llegada() {
    kv::setActive(luzObjeto, false);
    if (kv::Object* body = boss4.get())
        runtime().tweens().move(*body, bossWayPoint, kArrivalSeconds).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kCaptionSeconds);
    kv::setActive(textoInicial, false);
    co_await kv::wait(kAttackAfterCaption);
    startRoutine(Boss4Attack());
}

kv::Routine Boss4::EscudosCanvas() {
    for (;;) {
        kv::Object* notice = escudosDeshabilitadosCanvas.get();
        if (!gameState(*this).controlador.escudosHabilitados && notice && !notice->activeSelf()) {
            notice->setActive(true);
            co_await kv::wait(kNoticeSeconds);
            EscudosCanvasFalse();
        } else {
            co_await kv::wait(kNoticeLook);
        }
    }
}

void Boss4::EscudosCanvasFalse() { kv::setActive(escudosDeshabilitadosCanvas, false); }

kv::Routine Boss4::Boss4Attack() {
    for (;;) {
        setHitAreas(true);
        kv::setActive(luzObjeto, true);
        phase_ = phaseAt(health);
        if (kv::ShapeRenderer* light = luz.get()) light->color = lightOf(phase_);
        const float pause = pauseOf(phase_);
        for (const std::vector<int>& step : stepsOf(phase_)) {
            for (int muzzle : step) Shot(muzzle);
            co_await kv::wait(pause);
        }
        EMPLaunch();
        co_await kv::wait(esperaGlobal);
    }
}

void Boss4::Shot(int n) {
    kv::Object* muzzle = b[n].get();
    if (!muzzle) return;
    // The outer barrels lean in towards the planet: the shot leaves along its barrel.
    runtime().spawn(bossCallistoLaser, muzzle->position(), muzzle->rotation());
    startRoutine(Retroceso(c[n], cRecoil[n], cRepos[n]));
    SpawnFor(runtime(), bossCallistoLaserSound, muzzle->position(), muzzle->rotation(), kShotSoundSeconds);
}

void Boss4::EMPLaunch() {
    if (kv::Object* muzzle = b[kCentre].get()) runtime().spawn(bossCallistoEMP, muzzle->position(), object().rotation());
    startRoutine(Retroceso(c[kCentre], cRecoil[kCentre], cRepos[kCentre]));
}

kv::Routine Boss4::Retroceso(kv::Ref<kv::Object> cannon, kv::Vec3 recoil, kv::Vec3 rest) {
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
    kv::Vec3 at = object().position() + blastOffset;
    SpawnFor(rt, particulasDestruccion, at, object().rotation(), kBlastSeconds);
    Play(kExplosionSound);
    SpawnFor(rt, boss4Pedazos, at, object().rotation(), kPiecesSeconds);
    kv::setActive(canvasHealth, false);
    kv::setActive(escudosDeshabilitadosCanvas, false);
    object().setActive(false);
    payLevelEnd();
}
