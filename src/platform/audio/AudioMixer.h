#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/ChannelId.h"
#include "platform/audio/MasterBus.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kv {

// A fixed pool of channels rendered to interleaved stereo, through a master
// bus (a gain and a look-ahead limiter). A mono clip is placed by the
// channel's pan; a stereo clip keeps its own sides.
//
// A channel given a fade (songs) glides instead of jumping: it starts and
// resumes from silence, and when it is paused, stopped, given another clip or
// released while it sounds, what it was playing goes on in a spare channel
// that fades to silence and frees itself. Two songs that change places
// therefore cross over the fade, without a gap and without a cut.
//
// Effects (clips of a priority above 0) make room for each other: one clip
// sounds on at most kVoicesPerEffect channels at once (a fourth start cuts the
// oldest), an effect gives way by kGiveWay a step of priority to the highest
// one sounding, and a crowd of more than kCrowd effects is turned down as a
// whole, so the mix stays clear instead of piling into the limiter.
//
// mix() runs on the audio device's thread; every other call comes from the
// game's main thread. One mutex guards the channel table and is held only
// for table edits and one render pass. Without a device the runtime calls
// advance() each frame instead, so play state (and the end of a non-looping
// clip) is tracked all the same.
class AudioMixer {
public:
    // The named players keep one channel per entry (about 35); the rest serve carried sounds.
    static constexpr int kDefaultChannels = 128;
    static constexpr int kVoicesPerEffect = 3;
    static constexpr float kGiveWay = 0.6f;  // about -4.4 dB a step
    static constexpr int kCrowd = 4;

    explicit AudioMixer(int channelCount = kDefaultChannels);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // An invalid id when every channel is taken.
    ChannelId createChannel();
    void releaseChannel(ChannelId id);

    // Calls with an unknown or released id do nothing (queries answer as for
    // a stopped default channel).
    void setClip(ChannelId id, std::shared_ptr<const AudioClip> clip); // stops the channel
    std::shared_ptr<const AudioClip> clip(ChannelId id) const;
    void setVolume(ChannelId id, float volume); // clamped to 0..1
    float volume(ChannelId id) const;
    void setPitch(ChannelId id, float pitch);   // playback rate, 1 = as recorded; below 0 counts as 0
    float pitch(ChannelId id) const;
    void setLoop(ChannelId id, bool loop);
    bool loop(ChannelId id) const;
    // -1 all left, 0 the middle (both sides at the channel's volume), 1 all right.
    void setPan(ChannelId id, float pan);
    float pan(ChannelId id) const;
    // 0 to 1: a mono clip (a song) spread across the sides. Each side gets the
    // clip plus or minus a copy of it kWidthDelay late, so the two sides still
    // add up to the clip itself on a one-speaker phone.
    void setWidth(ChannelId id, float width);
    static constexpr double kWidthDelaySeconds = 0.013;
    // Seconds a start, a stop and a change of level glide over; 0, the default,
    // is at once. What a stop leaves fades over `tailSeconds` (at least the fade)
    // while no other faded channel sounds, and over the fade once one does:
    // a song paused on the way out of a screen bridges the wait for the next
    // one, and crosses into it when it comes.
    void setFade(ChannelId id, float seconds, float tailSeconds = 0.f);
    // The level the channel glides to over its fade (0..1, on top of its volume): a duck.
    void fadeTo(ChannelId id, float level);
    // The level it has reached now.
    float fadeLevel(ChannelId id) const;

    void play(ChannelId id);   // from the start; nothing happens without a clip
    void pause(ChannelId id);  // keeps the position
    void resume(ChannelId id); // only a paused channel resumes
    void stop(ChannelId id);   // back to the start
    bool isPlaying(ChannelId id) const;
    bool isPaused(ChannelId id) const;
    double positionSeconds(ChannelId id) const;
    // Moves the place in the clip (wrapped into a looping clip, else held at its end).
    void seek(ChannelId id, double seconds);

    // Plays a clip on a spare channel that frees itself at the end. With no
    // spare channel the oldest one-shot still sounding is cut; false when
    // nothing could be played.
    bool playOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1.f, float pitch = 1.f);

    void setMasterVolume(float volume); // clamped to 0..1
    float masterVolume() const;

    // Renders `frames` interleaved stereo frames (overwrites the buffer):
    // what the speakers get, the channels' sum through the master bus.
    void mix(float* stereoOut, int frames);
    // The channels' sum alone, before the master bus (moves the channels on as mix() does).
    void mixChannels(float* stereoOut, int frames);
    // Moves every playing channel on by `seconds` without rendering.
    void advance(double seconds);

    int channelCount() const { return int(channels_.size()); }
    int playingCount() const;
    // The channels still fading out after they were stopped, paused or released.
    int fadingCount() const;
    static constexpr int sampleRate() { return AudioClip::kSampleRate; }

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
        bool allocated = false;
        bool oneShot = false;
        float pan = 0.f;
        float width = 0.f;
        float fade = 0.f;         // seconds
        float tail = 0.f;         // seconds a tail left alone takes to fade
        float level = 1.f;        // where the fade has got to
        float levelTarget = 1.f;  // where it is going
        bool dying = false;       // a fading tail: freed once silent
        float duck = 1.f;         // how far an effect gives way to others now; below 0 just started
        State state = State::Stopped;
        double position = 0; // in source frames
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0; // order of one-shots, to cut the oldest
    };

    Channel* find(ChannelId id);
    const Channel* find(ChannelId id) const;
    // Runs `f` on the live channel under the lock; unknown ids do nothing.
    template <class F> void edit(ChannelId id, F&& f) {
        std::lock_guard lock(mutex_);
        if (Channel* ch = find(id)) f(*ch);
    }
    template <class T, class F> T read(ChannelId id, T fallback, F&& f) const {
        std::lock_guard lock(mutex_);
        const Channel* ch = find(id);
        return ch ? f(*ch) : fallback;
    }
    int takeFreeSlot();
    // Moves the position by `frames` source frames; stops or wraps at the end.
    static void step(Channel& ch, double frames);
    static void finish(Channel& ch);
    // Moves the level `frames` output frames along its fade; a silent tail ends.
    static void glide(Channel& ch, double frames);
    // What `ch` was playing carries on in a spare channel, fading out.
    void leaveTail(const Channel& ch);
    // Makes `ch` a tail in place, fading over its tail time or, beside a song, its fade.
    void becomeTail(Channel& ch);
    // A faded channel starts: every tail crosses into it over its own fade at most.
    void hurryTails(float fade);
    // Before `ch` starts its clip: the oldest of the clip's voices stops when it has its fill.
    void makeRoomFor(const Channel& ch);
    // The gain each effect gives way by in this pass (kept in Channel::duck at the end).
    void duckTargets(std::vector<float>& targets) const;
    // Runs `change` on a channel; what it was playing before, if it fades out, goes on as a tail.
    template <class F> void changeLeavingTail(Channel& ch, F&& change) {
        if (!fadesOut(ch)) { change(); return; }
        const Channel before = ch;
        change();
        leaveTail(before);
    }
    bool fadesOut(const Channel& ch) const { return ch.fade > 0.f && ch.state == State::Playing && ch.level > 0.f; }

    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    float master_ = 1.f;
    MasterBus bus_{AudioClip::kSampleRate};  // touched by mix() alone, on the device's thread
    std::uint64_t oneShotCounter_ = 0;  // orders every start, to cut the oldest
    std::vector<float> duckTargets_;   // touched by mix() alone
};

} // namespace kv
