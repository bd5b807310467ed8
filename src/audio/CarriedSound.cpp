/*
 * Sets volume and pitch before playing, so the sound has both from its first moment; a null
 * channel is skipped.
 */
#include "audio/CarriedSound.h"
#include "audio/PlaybackChannel.h"
#include "platform/core/Random.h"

void CarriedSound::start(PlaybackChannel* channel, float volume, float lowSpread, float highSpread) {
    if (!channel) return;
    channel->setVolume(volume);
    // The draw scales the channel's present pitch: a pitch of 2 with a draw of -0.05 becomes 1.9.
    channel->setPitch(channel->pitch() * (1 + kv::Random::range(lowSpread, highSpread)));
    channel->Play();
}
