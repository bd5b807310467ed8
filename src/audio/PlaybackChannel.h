#pragma once
// One mixer channel owned by a scene object: the lists of named effects and
// music give each entry one of these on a child object, the music player and
// the song picker play theirs, and templates that carry a sound have one. The
// channel is taken from the runtime's mixer on first use and given back when
// the object is removed, so a sound never outlives its object.
#include <memory>
#include "platform/audio/AudioClip.h"
#include "platform/audio/ChannelId.h"
#include "platform/core/Component.h"

namespace kv {
class AudioMixer;
}

class PlaybackChannel : public kv::Component {
public:
    ~PlaybackChannel() override;

    void setClip(std::shared_ptr<const kv::AudioClip> clip);  // stops the channel
    std::shared_ptr<const kv::AudioClip> clip() const;
    void setVolume(float volume);  // 0 to 1
    float volume() const;
    void setPitch(float pitch);    // playback rate, 1 = as made
    float pitch() const;
    void setLoop(bool loop);
    bool loop() const;
    void setPan(float pan);        // -1 left, 0 middle, 1 right
    void setWidth(float width);    // 0 to 1: a song spread across both sides
    // Songs glide: they start from silence over `seconds`, and what a stop, a
    // pause or the object's removal cuts off fades out instead, over
    // `bridgeSeconds` while no other song sounds (see AudioMixer::setFade).
    void setFade(float seconds, float bridgeSeconds = 0.f);
    void fadeTo(float level);      // 0 to 1 on top of the volume, gliding over the fade

    void Play();     // from the start
    void Pause();    // keeps the position
    void UnPause();  // a paused channel goes on from where it was
    void Stop();
    void seek(double seconds);  // the place in the clip
    double positionSeconds() const;
    bool isPlaying() const;
    bool isPaused() const;

    kv::ChannelId id() const { return channel(); }
    void onDestroy() override;

private:
    kv::ChannelId channel() const;
    void release();

    mutable kv::AudioMixer* mixer_ = nullptr;
    mutable kv::ChannelId id_;
    mutable bool exhausted_ = false;
    bool closed_ = false;  // the object is gone: no new channel
};
