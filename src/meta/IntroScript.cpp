#include "meta/IntroScript.h"
#include "audio/FXManager0.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundSettings.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/Controlador.h"
#include "content/SceneId.h"

namespace {
void show(const kv::Ref<kv::Object>& o, bool on) {
    if (kv::Object* obj = o.get()) obj->setActive(on);
}
}  // namespace

void IntroScript::start() {
    fx_ = FXManager0::Take();
    Controlador::rateMostradoUnaVez = false;
    if (kv::Object* l = logo.get()) l->setLocalScale({0, 0, 1});
    if (kv::Object* c = caption.get()) c->alpha = 0;
    startRoutine(logoRoutine());
}

kv::Routine IntroScript::logoRoutine() {
    auto& tweens = runtime().tweens();
    playFX("logofx");
    if (kv::Object* l = logo.get()) tweens.scale(*l, {1, 1, 1}, kLogoGrow).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kLogoGrow);
    if (kv::Object* c = caption.get()) tweens.alpha(*c, 1, kCaptionFadeIn).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kCaptionHold);
    for (const auto* part : {&logo, &caption})
        if (kv::Object* o = part->get()) tweens.alpha(*o, 0, kFadeOut).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kAfterFade);
    show(logoScreen, false);
    show(storyScreen, true);
    if (runtime().prefs().hasKey(kFirstLaunchKey)) StartStory();
    else show(termsPanel, true);
}

void IntroScript::ButtonAceptoTerms() {
    playFX("buttonFX");
    show(termsPanel, false);
    show(privacyPanel, true);
}

void IntroScript::ButtonAceptoPrivacy() {
    playFX("buttonFX");
    show(privacyPanel, false);
    StartStory();
}

void IntroScript::StartStory() {
    show(storyGroup, true);
    show(starBackground, true);
    show(starParticles, true);
    if (PlaybackChannel* music = storyMusic.get()) {
        music->setVolume(SoundSettings::musicVolume(runtime().prefs()));
        music->Play();
    }
}

void IntroScript::nextPage(int n) {
    playFX("buttonFX");
    if (n < 1 || n >= kPages) return;
    show(pages[n - 1], false);
    show(pages[n], true);
}

void IntroScript::SkipButton() {
    if (PlaybackChannel* music = storyMusic.get()) music->Stop();
    playFX("buttonFX");
    runtime().loadScene(scene::MainMenu);
}

void IntroScript::playFX(const char* name) {
    if (FXManager0* fx = fx_.get()) fx->PlaySoundFX(name);
}
