#pragma once
// One named sound effect of the effect player's list. It owns exactly one
// channel, so playing it while it still sounds starts it again instead of
// layering a second copy.
#include <memory>
#include <string>
#include "audio/PlaybackChannel.h"
#include "platform/audio/AudioClip.h"

struct SoundFX {
    std::string nameFX;  // compared exactly, case-sensitive
    std::shared_ptr<const kv::AudioClip> clipFX;
    float pitchFX = 1.f;
    float randomVolumeFX = 0.1f;  // width of the volume spread, centred on the effect volume
    float randomPitchFX = 0.1f;   // width of the pitch spread, centred on pitchFX
    kv::Ref<PlaybackChannel> sourceFX;

    void SetSource(PlaybackChannel& channel);
    // At the effect player's current volume, with a fresh random spread,
    // placed from -1 (left) to 1 (right).
    void PlayFX(float pan = 0.f);
};
