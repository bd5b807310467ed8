/*
 * Runs the opening as one timed routine followed by button presses. start hides the logo and
 * caption, then logoRoutine animates them, swaps the logo screen for the story screen and either
 * starts the story or opens the terms panel. From there AcceptTerms leads to AcceptPrivacy, which
 * joins the same StartStory path.
 */
#include "meta/IntroScript.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundSettings.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

void IntroScript::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    gameState(*this).crossSceneValues.rateMostradoUnaVez = false;
    if (kv::Object* l = logo.get()) l->setLocalScale({0, 0, 1});
    if (kv::Object* c = caption.get()) c->alpha = 0;
    startRoutine(logoRoutine());
}

kv::Routine IntroScript::logoRoutine() {
    auto& tweens = runtime().tweens();
    SoundEffectPlayer::play(fx_, "logofx");
    if (kv::Object* l = logo.get()) tweens.scale(*l, {1, 1, 1}, kLogoGrow).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kLogoGrow);
    if (kv::Object* c = caption.get()) tweens.alpha(*c, 1, kCaptionFadeIn).setEase(kv::Ease::OutCubic);
    // The wait runs alongside the fade-in, so the caption stays fully visible for 2.295 - 1.15 =
    // 1.145 s.
    co_await kv::wait(kCaptionHold);
    for (const auto* part : {&logo, &caption})
        if (kv::Object* o = part->get()) tweens.alpha(*o, 0, kFadeOut).setEase(kv::Ease::OutCubic);
    // Outlasts the 1.16 s fade by 0.34 s, so the screens swap only after both parts have vanished.
    co_await kv::wait(kAfterFade);
    kv::setActive(logoScreen, false);
    kv::setActive(storyScreen, true);
    if (runtime().prefs().hasKey(kFirstLaunchKey)) StartStory();
    else kv::setActive(termsPanel, true);
}

void IntroScript::AcceptTerms() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(termsPanel, false);
    kv::setActive(privacyPanel, true);
}

void IntroScript::AcceptPrivacy() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(privacyPanel, false);
    StartStory();
}

void IntroScript::StartStory() {
    kv::setActive(storyGroup, true);
    kv::setActive(starBackground, true);
    kv::setActive(starParticles, true);
    if (PlaybackChannel* music = storyMusic.get()) {
        // Set before Play so the music does not begin at another volume.
        music->setVolume(SoundSettings::musicVolume(runtime().prefs()));
        music->Play();
    }
}

void IntroScript::nextPage(int n) {
    SoundEffectPlayer::play(fx_, "buttonFX");
    // Pages are stored from index 0: n = 1 hides pages[0] and shows pages[1]. n = 6 is refused
    // because pages[6] would lie past the end.
    if (n < 1 || n >= kPages) return;
    kv::setActive(pages[n - 1], false);
    kv::setActive(pages[n], true);
}

void IntroScript::SkipButton() {
    if (PlaybackChannel* music = storyMusic.get()) music->Stop();
    SoundEffectPlayer::play(fx_, "buttonFX");
    runtime().loadScene(scene::MainMenu);
}

