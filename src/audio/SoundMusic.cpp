/*
 * Binds a music entry to its channel and passes play, pause and resume on to it; each call does
 * nothing once the channel is gone.
 */
#include "audio/SoundMusic.h"
#include "platform/core/Random.h"

void SoundMusic::SetSource(PlaybackChannel& channel) {
    sourceMusic = channel.ref<PlaybackChannel>();
    channel.setClip(clipM);
}

void SoundMusic::PlayMusic() {
    PlaybackChannel* ch = sourceMusic.get();
    if (!ch) return;
    float r1 = kv::Random::range(-randomVolumeM / 2, randomVolumeM / 2);
    // With randomPitchM at 0.1 the pitch factor lies between 0.95 and 1.
    float r2 = kv::Random::range(-randomPitchM / 2, 0.f);
    ch->setVolume(volumeM * (1 + r1));
    ch->setPitch(pitchM * (1 + r2));
    ch->Play();
}

void SoundMusic::PauseMusic() {
    if (PlaybackChannel* ch = sourceMusic.get()) ch->Pause();
}

void SoundMusic::UnPauseMusic() {
    if (PlaybackChannel* ch = sourceMusic.get()) ch->UnPause();
}
