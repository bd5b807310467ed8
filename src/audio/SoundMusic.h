#pragma once
// One named music entry of the named-music player's list. It plays at the
// music volume and its own pitch (a random spread, if one is set, only lowers it).
#include <memory>
#include <string>
#include "audio/PlaybackChannel.h"
#include "platform/audio/AudioClip.h"

struct SoundMusic {
    std::string nameM;
    std::shared_ptr<const kv::AudioClip> clipM;
    float pitchM = 1.f;
    float randomPitchM = 0.f;    // width of a pitch spread, below pitchM only: none, so music stays in tune
    kv::Ref<PlaybackChannel> sourceMusic;

    void SetSource(PlaybackChannel& channel);
    void PlayMusic(float musicVolume);
    void PauseMusic();
    void UnPauseMusic();
};
