/*
 * Plays the object's own channel at start with its pitch lowered by at most half the width: 0.1
 * turns pitch 1 into 0.95 to 1.
 */
#include "audio/MusicPrefabScript.h"
#include "audio/CarriedSound.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundSettings.h"
#include "platform/core/Runtime.h"

void MusicPrefabScript::start() {
    CarriedSound::start(object().get<PlaybackChannel>(), SoundSettings::musicVolume(runtime().prefs()),
                        -randomPitchMusic / 2, 0.f);
}
