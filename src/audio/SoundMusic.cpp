/*
 * Ties a music entry to its channel and passes play, pause and resume on to it; while sourceMusic
 * is empty these calls do nothing.
 */
#include "audio/SoundMusic.h"
#include "audio/MusicDirector.h"
#include "platform/core/Random.h"

void SoundMusic::SetSource(PlaybackChannel& channel) {
    sourceMusic = channel.ref<PlaybackChannel>();
    channel.setClip(clipM);
    MusicDirector::fades(channel);
}

void SoundMusic::PlayMusic(float musicVolume) {
    PlaybackChannel* ch = sourceMusic.get();
    if (!ch) return;
    ch->setVolume(musicVolume);
    // The spread reaches only downwards: a randomPitchM of 0.1 gives a factor from 0.95 to 1.
    ch->setPitch(pitchM * (1 + kv::Random::range(-randomPitchM / 2, 0.f)));
    ch->Play();
}

void SoundMusic::PauseMusic() {
    if (PlaybackChannel* ch = sourceMusic.get()) ch->Pause();
}

void SoundMusic::UnPauseMusic() {
    if (PlaybackChannel* ch = sourceMusic.get()) ch->UnPause();
}
