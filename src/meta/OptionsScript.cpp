/*
 * Shows a panel that unfolds sideways and folds away again before the world map loads. awake makes
 * sure both volumes exist in the preferences, and start schedules the unfolding. The save button
 * writes the slider values before leaving, while the back button leaves without writing them.
 */
#include "meta/OptionsScript.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/SoundSettings.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

void OptionsScript::awake() {
    auto& prefs = runtime().prefs();
    SoundSettings::ensureMusicVolume(prefs);
    SoundSettings::ensureEffectVolume(prefs);
    WaveMusic::awake();
}

void OptionsScript::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    invoke("Unfold", kUnfoldDelay, [this] { foldTo(1, kFoldSeconds); });
}

void OptionsScript::foldTo(float widthScale, double seconds) {
    // Only x changes; y and z are read back from the part, so folding to 0 keeps its height.
    for (const auto* part : {&nullGroupOptions, &saveButton}) {
        kv::Object* o = part->get();
        if (!o) continue;
        kv::Vec3 s = o->localScale();
        runtime().tweens().scale(*o, {widthScale, s.y, s.z}, seconds).setEase(kv::Ease::OutCubic);
    }
}

void OptionsScript::SaveButton() {
    auto& prefs = runtime().prefs();
    if (kv::Slider* s = musicSlider.get()) prefs.setFloat(SoundSettings::kMusicVolumeKey, s->value());
    if (kv::Slider* s = fxSlider.get()) prefs.setFloat(SoundSettings::kEffectVolumeKey, s->value());
    SoundEffectPlayer::play(fx_, "buttonFX");
    leave();
}

void OptionsScript::BackButton() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    leave();
}

void OptionsScript::leave() {
    foldTo(0, kFoldSeconds);
    // 1.1 s outlasts the 0.9 s fold, so the panel has closed before the scene changes.
    invoke("Escena2", kLeaveAfter, [this] { runtime().loadScene(scene::WorldMap); });
}

