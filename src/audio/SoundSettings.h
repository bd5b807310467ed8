#pragma once
// The player's sound settings in the preference store: two volumes used
// directly as channel volumes (0 to 1) and the vibration switch.
#include <string>

namespace kv {
class PreferenceStore;
}

struct SoundSettings {
    static constexpr const char* kMusicVolumeKey = "musicVol";
    static constexpr const char* kEffectVolumeKey = "fxVol";
    static constexpr const char* kVibrationKey = "vibracion";  // 1 on, 0 off
    static constexpr float kDefaultMusicVolume = 0.7f;
    static constexpr float kDefaultEffectVolume = 1.0f;

    // The stored volume, or its default while the key is missing (nothing is written).
    static float musicVolume(const kv::PreferenceStore& prefs);
    static float effectVolume(const kv::PreferenceStore& prefs);
    // Writes the default when the key is missing.
    static void ensureMusicVolume(kv::PreferenceStore& prefs);
    static void ensureEffectVolume(kv::PreferenceStore& prefs);
    // Settings panels store every frame; only a change reaches the store.
    static void storeFloat(kv::PreferenceStore& prefs, const std::string& key, float value);
    static void storeInt(kv::PreferenceStore& prefs, const std::string& key, int value);
};
