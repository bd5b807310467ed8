#pragma once
// One named music entry of the named-music player's list. It plays at the
// music volume; its random pitch only ever lowers the music, never raises it.
#include <memory>
#include <string>
#include "audio/PlaybackChannel.h"
#include "platform/audio/AudioClip.h"

struct SoundMusic {
    std::string nameM;
    std::shared_ptr<const kv::AudioClip> clipM;
    float pitchM = 1.f;
    float randomPitchM = 0.1f;   // width of the pitch spread, below pitchM only
    kv::Ref<PlaybackChannel> sourceMusic;

    void SetSource(PlaybackChannel& channel);
    void PlayMusic(float musicVolume);
    void PauseMusic();
    void UnPauseMusic();
};
