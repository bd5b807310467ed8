/*
 * Binds an effect to its channel and clip once, then sets volume, pitch and pan afresh for each
 * play.
 */
#include "audio/SoundFX.h"
#include "audio/SoundEffectPlayer.h"
#include "platform/core/Random.h"

void SoundFX::SetSource(PlaybackChannel& channel) {
    sourceFX = channel.ref<PlaybackChannel>();
    channel.setClip(clipFX);
}

void SoundFX::PlayFX(float pan) {
    PlaybackChannel* ch = sourceFX.get();
    if (!ch) return;
    // The default width of 0.1 keeps r1 within 0.05 of zero, so the volume is 95% to 105% of
    // volFX.
    float r1 = kv::Random::range(-randomVolumeFX / 2, randomVolumeFX / 2);
    float r2 = kv::Random::range(-randomPitchFX / 2, randomPitchFX / 2);
    ch->setVolume(SoundEffectPlayer::shared(ch->runtime()).volFX * (1 + r1));
    ch->setPitch(pitchFX * (1 + r2));
    ch->setPan(pan);
    ch->Play();
}
