#pragma once
// What the two starters of carried sounds share: the object's own channel is
// started at once with a stored volume and a random change of its pitch.
class PlaybackChannel;

struct CarriedSound {
    // r is drawn from [lowSpread, highSpread] and the pitch becomes pitch × (1 + r).
    static void start(PlaybackChannel* channel, float volume, float lowSpread, float highSpread);
};
