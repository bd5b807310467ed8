/*
 * Carries the sound settings between three optional widgets and the preference store: awake()
 * fills the widgets, and from then on update() writes their values back. Filling comes first, or a
 * widget's own starting value would replace the stored setting. A missing widget leaves its
 * setting alone.
 */
#include "audio/WaveMusic.h"
#include "audio/SoundSettings.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameState.h"
#include "state/Player.h"

void WaveMusic::awake() {
    auto& prefs = runtime().prefs();
    // A missing volume shows its default rather than 0, which the next frame would store.
    if (kv::Slider* s = musicSlider.get()) s->setValueWithoutNotify(SoundSettings::musicVolume(prefs));
    if (kv::Slider* s = fxSlider.get()) s->setValueWithoutNotify(SoundSettings::effectVolume(prefs));
    // With no stored value the toggle follows the record's vibracion; only exactly 1 counts as on.
    if (kv::Toggle* t = vibrationToggle.get())
        t->setIsOnWithoutNotify(prefs.getInt(SoundSettings::kVibrationKey, gameState(*this).record.vibracion) == 1);
}

void WaveMusic::update() {
    auto& prefs = runtime().prefs();
    // The record's own value is the fallback, so a missing key leaves it unchanged.
    gameState(*this).record.vibracion = prefs.getInt(SoundSettings::kVibrationKey, gameState(*this).record.vibracion);
    if (kv::Slider* s = musicSlider.get()) SoundSettings::storeFloat(prefs, SoundSettings::kMusicVolumeKey, s->value());
    if (kv::Slider* s = fxSlider.get()) SoundSettings::storeFloat(prefs, SoundSettings::kEffectVolumeKey, s->value());
    if (kv::Toggle* t = vibrationToggle.get())
        SoundSettings::storeInt(prefs, SoundSettings::kVibrationKey, t->isOn() ? 1 : 0);
}

int WaveMusic::ToggleVibrateINT(int) const {
    kv::Toggle* t = vibrationToggle.get();
    return t && t->isOn() ? 1 : 0;
}
