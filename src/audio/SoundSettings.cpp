/*
 * Reads and writes the sound settings by key. Reading falls back to a default without storing it,
 * the ensure calls store that default once, and the store calls compare first so that an unchanged
 * value costs no write.
 */
#include "audio/SoundSettings.h"
#include <limits>
#include "platform/store/PreferenceStore.h"

float SoundSettings::musicVolume(const kv::PreferenceStore& prefs) {
    return prefs.getFloat(kMusicVolumeKey, kDefaultMusicVolume);
}

float SoundSettings::effectVolume(const kv::PreferenceStore& prefs) {
    return prefs.getFloat(kEffectVolumeKey, kDefaultEffectVolume);
}

void SoundSettings::ensureMusicVolume(kv::PreferenceStore& prefs) {
    if (!prefs.hasKey(kMusicVolumeKey)) prefs.setFloat(kMusicVolumeKey, kDefaultMusicVolume);
}

void SoundSettings::ensureEffectVolume(kv::PreferenceStore& prefs) {
    if (!prefs.hasKey(kEffectVolumeKey)) prefs.setFloat(kEffectVolumeKey, kDefaultEffectVolume);
}

void SoundSettings::storeFloat(kv::PreferenceStore& prefs, const std::string& key, float value) {
    // A missing key or one of another type reads back as the fallback, which never equals value.
    if (!(prefs.getFloat(key, std::numeric_limits<float>::quiet_NaN()) == value)) prefs.setFloat(key, value);
}

// The fallback ~value differs from value in every bit, so a missing key is always written: for 1
// the fallback is -2.
void SoundSettings::storeInt(kv::PreferenceStore& prefs, const std::string& key, int value) {
    if (prefs.getInt(key, ~value) != value) prefs.setInt(key, value);
}
