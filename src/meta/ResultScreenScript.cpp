/*
 * Works out the result from two values: the active scene tells a win from a loss, and escenaActiva
 * tells a boss level from an ordinary one. start sets the texts and buttons from these, saves the
 * counters and reports the score, while update keeps the payment texts current. The buttons then
 * lead to an ad, the map or the same level again.
 */
#include "meta/ResultScreenScript.h"
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "content/BossTable.h"
#include "content/SceneId.h"
#include "online/AdManager.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"

bool ResultScreenScript::isBossLevel(int build) { return scene::isBoss(build); }

void ResultScreenScript::awake() {
    if (MenuMusicPlayer* m = MenuMusicPlayer::Find(runtime())) music = m->ref<MenuMusicPlayer>();
    backendManager = BackendManager::shared(runtime()).Instance;
    soundEffects = SoundEffectPlayer::live(runtime());
}

void ResultScreenScript::start() {
    // Taken again here: a player made after this screen was created counts.
    if (!soundEffects) soundEffects = SoundEffectPlayer::live(runtime());
    // The notice's resting place and opacity are kept before it first runs, because
    // DuplicatePlatinum puts them back before a new showing.
    if (kv::Object* n = adsNotReady.get()) {
        noticeHome_ = n->localPosition();
        noticeAlpha_ = n->alpha;
    }
    chooseTexts();
    ProgressSaver::Save_asteroidesDestruidos(runtime());
    ProgressSaver::Save_escudosUsados(runtime());
    ProgressSaver::Save_reparacionesRealizadas(runtime());
    ProgressSaver::Save_hexaCannonDisparado(runtime());
    ProgressSaver::Save_hexabombsUsadas(runtime());
    ReportScoreAndUpload();
    if (MenuMusicPlayer* m = musicPlayer()) m->UnPauseMusic();
    SoundEffectPlayer::play(soundEffects, "notif");
}

void ResultScreenScript::chooseTexts() {
    won_ = runtime().activeScene() == scene::LevelWon;
    // escenaActiva still names the level played, not this screen. Together with won_ it turns on
    // exactly one of the four texts.
    const bool boss = isBossLevel(gameState(*this).crossSceneValues.escenaActiva);
    kv::setActive(asteroidsText, won_ && !boss);
    kv::setActive(bossText, won_ && boss);
    kv::setActive(asteroidsFailedText, !won_ && !boss);
    kv::setActive(bossFailedText, !won_ && boss);
    kv::setActive(PLGanadoText, won_);
    kv::setActive(HXGanadoText, won_);
    // A failed level paid nothing: PLGanado still holds the last win's
    // payment, so a second payment here would pay a level not won.
    kv::setActive(doubleRewardButton, won_ && !boss);
    kv::setActive(retryButton, !won_ && gameState(*this).crossSceneValues.escenaActiva > 0);
}

void ResultScreenScript::update() {
    LayoutWidgets::set(PLGanadoText, std::to_string(gameState(*this).crossSceneValues.PLGanado));
    LayoutWidgets::set(HXGanadoText, std::to_string(gameState(*this).crossSceneValues.HXGanado));
}

void ResultScreenScript::ReportScoreAndUpload() {
    // The upload happens only when ReportScore returns true.
    if (BackendManager::ReportScore(runtime())) BackendManager::UploadRecord(runtime());
}

MenuMusicPlayer* ResultScreenScript::musicPlayer() const {
    // Looks the player up again when the kept ref is empty. The result can still be null, so
    // callers test it.
    if (MenuMusicPlayer* m = music.get()) return m;
    return MenuMusicPlayer::Find(runtime());
}

void ResultScreenScript::DuplicatePlatinum() {
    if (gameState(*this).crossSceneValues.rewardedAdReady) {
        // The ads manager pays once the ad has been watched to the end.
        AdManager::ShowRewardedAd(runtime());
        // Locked as soon as the ad is requested, so another press cannot request a second one.
        LayoutWidgets::enable(doubleRewardButton, false);
        return;
    }
    // A press may come while the last notice is still running. Its routine has to stop first, or
    // it would go on to fade and hide the new notice.
    stopRoutine(noticeRoutine_);
    auto& tweens = runtime().tweens();
    tweens.cancel(noticeMove_);
    tweens.cancel(noticeFade_);
    if (kv::Object* n = adsNotReady.get()) {
        n->setLocalPosition(noticeHome_);
        n->alpha = noticeAlpha_;
    }
    kv::setActive(adsNotReady, false);
    SoundEffectPlayer::play(soundEffects, "ner");
    noticeRoutine_ = startRoutine(notice());
}

kv::Routine ResultScreenScript::notice() {
    kv::Object* n = adsNotReady.get();
    if (!n) co_return;
    n->setActive(true);
    auto& tweens = runtime().tweens();
    noticeMove_ = tweens.moveLocal(*n, {noticeHome_.x, kNoticeHeight, noticeHome_.z}, kNoticeRiseSeconds).id();
    // This wait counts from the start of the rise, not its end. The fade begins at 1 s and ends at
    // 2 s, just as the 2 s rise does.
    co_await kv::wait(kNoticeHoldSeconds);
    // The ref is read again because the object may have gone during the wait.
    if (kv::Object* o = adsNotReady.get()) noticeFade_ = tweens.alpha(*o, 0, kNoticeFadeSeconds).id();
    co_await kv::wait(kNoticeFadeSeconds);
    kv::setActive(adsNotReady, false);
}

void ResultScreenScript::MenuButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    // A nonzero user goes straight to the map with the music playing. For 0 the music pauses, an
    // ad is requested and the map loads 1 s later.
    if (gameState(*this).record.user != 0) {
        runtime().loadScene(scene::WorldMap);
        return;
    }
    if (MenuMusicPlayer* m = musicPlayer()) m->PauseMusic();
    AdManager::ShowStandardAd(runtime());
    invoke("Escena2", kMapDelayAfterAd, [this] { runtime().loadScene(scene::WorldMap); });
}

void ResultScreenScript::RetryButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    if (MenuMusicPlayer* m = musicPlayer()) m->PauseMusic();
    runtime().loadScene(gameState(*this).crossSceneValues.escenaActiva);
}
