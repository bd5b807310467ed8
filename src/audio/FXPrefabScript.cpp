/*
 * Pans a template's own sound by the object's horizontal position before starting it.
 */
#include "audio/FXPrefabScript.h"
#include "audio/CarriedSound.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/SoundSettings.h"
#include "platform/core/Runtime.h"

void FXPrefabScript::start() {
    if (auto* channel = object().get<PlaybackChannel>()) channel->setPan(SoundEffectPlayer::panAt(object().position().x));
    // The default randomPitchFX of 0.1 gives pitch offsets from -0.05 to 0.05.
    CarriedSound::start(object().get<PlaybackChannel>(), SoundSettings::effectVolume(runtime().prefs()),
                        -randomPitchFX / 2, randomPitchFX / 2);
}
