/*
 * Runs the screen shown after a level, won or lost. start chooses the texts from the active scene
 * and the level just played, saves the statistics, then reports the score, and update keeps the
 * two payment texts current. The rewarded-ad button either requests an ad or plays a notice, whose
 * routine and tween ids are kept so that another press can restart it cleanly. MenuButton leaves
 * for the world map, with or without an ad first.
 */
#include "meta/LevelCoFScript.h"
#include <string>
#include "audio/FXManager0.h"
#include "audio/asScript.h"
#include "content/BossTable.h"
#include "content/SceneId.h"
#include "online/AdManager.h"
#include "online/LayoutWidgets.h"
#include "online/PFManager.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/SLM.h"

bool LevelCoFScript::isBossLevel(int build) { return scene::isBoss(build); }

void LevelCoFScript::awake() {
    if (asScript* m = asScript::Find(runtime())) music = m->ref<asScript>();
    pfManager = PFManager::shared(runtime()).Instance;
    fxmanager0 = FXManager0::live(runtime());
}

void LevelCoFScript::start() {
    // Taken again here: a player made after this screen was created counts.
    if (!fxmanager0) fxmanager0 = FXManager0::live(runtime());
    if (kv::Object* n = adsNotReady.get()) {
        // The notice's own animation moves and fades it, so its starting place and opacity are
        // kept here for DuplicatePlatinum to restore.
        noticeHome_ = n->localPosition();
        noticeAlpha_ = n->alpha;
    }
    chooseTexts();
    SLM::Save_asteroidesDestruidos(runtime());
    SLM::Save_escudosUsados(runtime());
    SLM::Save_reparacionesRealizadas(runtime());
    SLM::Save_hexaCannonDisparado(runtime());
    SLM::Save_hexabombsUsadas(runtime());
    ReportarScoreGuardarData();
    if (asScript* m = musicPlayer()) m->UnPauseMusic();
    FXManager0::play(fxmanager0, "notif");
}

void LevelCoFScript::chooseTexts() {
    won_ = runtime().activeScene() == scene::LevelWon;
    // The active scene is now the result screen, so the level played has to come from
    // escenaActiva.
    const bool boss = isBossLevel(gameState(*this).controlador.escenaActiva);
    // The two conditions select exactly one of these four texts; a lost boss level, for example,
    // shows only textoBossFailed.
    kv::setActive(textoAsteroides, won_ && !boss);
    kv::setActive(textoBoss, won_ && boss);
    kv::setActive(textoAsteroidesFailed, !won_ && !boss);
    kv::setActive(textoBossFailed, !won_ && boss);
    kv::setActive(PLGanadoText, won_);
    kv::setActive(HXGanadoText, won_);
    // A failed level paid nothing: PLGanado still holds the last win's
    // payment, so a second payment here would pay a level not won.
    kv::setActive(botonX2, won_ && !boss);
}

void LevelCoFScript::update() {
    // Written every frame, so a payment that changes while the screen is open appears without any
    // notification.
    LayoutWidgets::set(PLGanadoText, std::to_string(gameState(*this).controlador.PLGanado));
    LayoutWidgets::set(HXGanadoText, std::to_string(gameState(*this).controlador.HXGanado));
}

void LevelCoFScript::ReportarScoreGuardarData() {
    // The upload depends on the report's result: when ReportarScore returns false, nothing is
    // uploaded from here.
    if (PFManager::ReportarScore(runtime())) PFManager::GuardarDataPF(runtime());
}

asScript* LevelCoFScript::musicPlayer() const {
    if (asScript* m = music.get()) return m;
    return asScript::Find(runtime());
}

void LevelCoFScript::DuplicatePlatinum() {
    if (gameState(*this).controlador.rewardedAdReady) {
        // The ads manager pays once the ad has been watched to the end.
        AdManager::ShowRewardedAd(runtime());
        // Disabled along with the request, not after the payment, so a second press cannot ask for
        // another ad.
        LayoutWidgets::enable(botonX2, false);
        return;
    }
    // The old routine has to stop before the reset, or it would wake from its wait and fade or
    // hide the new notice. Its tweens run independently of it, so they are cancelled separately;
    // otherwise they would go on changing the restored position and opacity.
    stopRoutine(noticeRoutine_);
    auto& tweens = runtime().tweens();
    tweens.cancel(noticeMove_);
    tweens.cancel(noticeFade_);
    if (kv::Object* n = adsNotReady.get()) {
        n->setLocalPosition(noticeHome_);
        n->alpha = noticeAlpha_;
    }
    kv::setActive(adsNotReady, false);
    FXManager0::play(fxmanager0, "ner");
    noticeRoutine_ = startRoutine(notice());
}

kv::Routine LevelCoFScript::notice() {
    kv::Object* n = adsNotReady.get();
    if (!n) co_return;
    n->setActive(true);
    auto& tweens = runtime().tweens();
    // The wait below starts with this move, not after it. The fade therefore begins at 1 s,
    // halfway through the 2 s rise, and both end at 2 s, when the notice is hidden.
    noticeMove_ = tweens.moveLocal(*n, {noticeHome_.x, kNoticeHeight, noticeHome_.z}, kNoticeRiseSeconds).id();
    co_await kv::wait(kNoticeHoldSeconds);
    if (kv::Object* o = adsNotReady.get()) noticeFade_ = tweens.alpha(*o, 0, kNoticeFadeSeconds).id();
    co_await kv::wait(kNoticeFadeSeconds);
    kv::setActive(adsNotReady, false);
}

void LevelCoFScript::MenuButton() {
    FXManager0::play(fxmanager0, "buttonFX");
    if (gameState(*this).record.user != 0) {
        runtime().loadScene(scene::WorldMap);
        return;
    }
    if (asScript* m = musicPlayer()) m->PauseMusic();
    AdManager::ShowStandardAd(runtime());
    // The map loads on this timer, whatever becomes of the ad.
    invoke("Escena2", kMapDelayAfterAd, [this] { runtime().loadScene(scene::WorldMap); });
}
