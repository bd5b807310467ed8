/*
 * Keeps the table of sounding channels and turns it into stereo samples. Control calls find a
 * channel by slot and generation, change it under the mutex and return; the next render pass, or
 * advance() in its place, reads the result and moves positions and fade levels on. A faded channel
 * that is interrupted is copied first, and the copy becomes a one-shot that fades out by itself.
 * One-shots and these tails share the pool with the channels held by id, and finish() is where a
 * channel's playing ends and a one-shot's slot becomes free again.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

float clamp01(float v) {
    if (!(v > 0.f)) return 0.f; // also catches NaN
    return v < 1.f ? v : 1.f;
}

// A bad pitch becomes 0, which holds the position still; an infinite or NaN rate would spoil the
// position for good.
float sanePitch(float p) { return p > 0.f && std::isfinite(p) ? p : 0.f; }

} // namespace

// The table gets at least one channel and is not resized afterwards, so slot numbers and Channel
// references stay valid.
AudioMixer::AudioMixer(int channelCount) : channels_(std::size_t(std::max(1, channelCount))) {}

// The caller must hold mutex_. One-shots and tails are refused even when the generation matches,
// so no id can steer a channel that is due to free itself.
AudioMixer::Channel* AudioMixer::find(ChannelId id) {
    if (id.slot < 0 || id.slot >= int(channels_.size())) return nullptr;
    Channel& ch = channels_[std::size_t(id.slot)];
    if (!ch.allocated || ch.oneShot || ch.generation != id.generation) return nullptr;
    return &ch;
}

const AudioMixer::Channel* AudioMixer::find(ChannelId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

// Only looks: the slot stays free until the caller sets `allocated`, so both must happen under one
// hold of the lock.
int AudioMixer::takeFreeSlot() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].allocated) return int(i);
    return -1;
}

// A channel held by id merely stops and keeps its slot, so its owner can play it again. A one-shot
// gives its slot up here, and the new generation sets the slot's next user apart.
void AudioMixer::finish(Channel& ch) {
    ch.state = State::Stopped;
    ch.position = 0;
    ch.dying = false;
    if (ch.oneShot) {
        // The clip reference stays until the main thread reuses the slot, so
        // the audio thread never frees clip memory.
        ch.allocated = false;
        ch.oneShot = false;
        ++ch.generation;
    }
}

void AudioMixer::step(Channel& ch, double frames) {
    const double length = double(ch.clip ? ch.clip->frameCount() : 0);
    if (length <= 0) { finish(ch); return; }
    ch.position += frames;
    if (ch.position < length) return;
    // The remainder is taken rather than one length subtracted, since one move may pass the end
    // several times: in a loop of 100 frames, 90 plus 250 gives 340 and lands on 40.
    if (ch.loop) ch.position = std::fmod(ch.position, length);
    else finish(ch);
}

void AudioMixer::glide(Channel& ch, double frames) {
    if (ch.level != ch.levelTarget) {
        // The fade time is for the full range from 0 to 1: with a fade of 2 seconds, 44100 frames
        // move the level by 0.5, so a tail that starts at 0.5 is silent in half the time. Without
        // a fade the move of 1 covers any distance at once.
        const float move = ch.fade > 0.f ? float(frames / (double(ch.fade) * AudioClip::kSampleRate)) : 1.f;
        ch.level = ch.level < ch.levelTarget ? std::min(ch.levelTarget, ch.level + move)
                                             : std::max(ch.levelTarget, ch.level - move);
    }
    if (ch.dying && ch.level <= 0.f) finish(ch);
}

// The channel must already hold the state it is to fade from. As it counts as just started,
// playOneShot() cuts older one-shots before it when slots run out. With a fade of 1 second and a
// tail of 3, it takes 3 seconds alone and 1 beside a playing faded channel.
void AudioMixer::becomeTail(Channel& ch) {
    const bool songBeside = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& other) {
        return &other != &ch && other.allocated && !other.dying && other.fade > 0.f && other.state == State::Playing;
    });
    ch.allocated = true;
    ch.oneShot = true;
    ch.dying = true;
    ch.levelTarget = 0.f;
    ch.fade = songBeside ? ch.fade : std::max(ch.fade, ch.tail);
    ch.startedAt = ++oneShotCounter_;
}

// Works on a copy taken before the change but runs after it, so becomeTail() sees the channel's
// new state: after play() the restarted song counts as the one beside the tail, after pause() it
// does not.
void AudioMixer::leaveTail(const Channel& ch) {
    const int slot = takeFreeSlot();
    if (slot < 0) return;  // no spare channel: the song stops at once
    Channel& tail = channels_[std::size_t(slot)];
    const std::uint32_t generation = tail.generation + 1;
    tail = ch;  // the clip is shared, so the slot's old clip (if any) is let go here, on the main thread
    tail.generation = generation;
    becomeTail(tail);
}

void AudioMixer::makeRoomFor(const Channel& ch) {
    if (!ch.clip || ch.clip->priority() <= 0) return;
    int voices = 0;
    Channel* oldest = nullptr;
    for (Channel& other : channels_) {
        // Voices are matched by the clip object itself, and the channel about to start is left
        // out: restarting one of three voices finds two others and cuts none.
        if (&other == &ch || !other.allocated || other.state != State::Playing || other.clip != ch.clip) continue;
        ++voices;
        if (!oldest || other.startedAt < oldest->startedAt) oldest = &other;
    }
    if (voices < kVoicesPerEffect || !oldest) return;
    if (oldest->oneShot) finish(*oldest);
    else {
        // This voice belongs to someone holding its id, so it is stopped but stays allocated.
        oldest->state = State::Stopped;
        oldest->position = 0;
    }
}

void AudioMixer::duckTargets(std::vector<float>& targets) const {
    targets.assign(channels_.size(), 1.f);
    int top = 0, crowd = 0;
    for (const Channel& ch : channels_) {
        if (!ch.allocated || ch.state != State::Playing || !ch.clip || ch.volume <= 0.f) continue;
        const int p = ch.clip->priority();
        if (p <= 0) continue;
        top = std::max(top, p);
        ++crowd;
    }
    const float crowded = crowd > kCrowd ? std::sqrt(float(kCrowd) / float(crowd)) : 1.f;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& ch = channels_[i];
        if (!ch.allocated || !ch.clip || ch.clip->priority() <= 0) continue;
        // With 8 effects sounding, crowded is sqrt(4/8), about 0.71; a priority 1 effect under a
        // priority 3 one gets 0.6 squared, 0.36, so about 0.25 in all. The inner min keeps the
        // power at 0 or more for a channel that outranks `top` because it is not sounding itself.
        targets[i] = crowded * std::pow(kGiveWay, float(top - std::min(top, ch.clip->priority())));
    }
}

void AudioMixer::hurryTails(float fade) {
    // A tail's fade is only ever shortened, so a slowly fading newcomer cannot prolong one that is
    // already leaving.
    for (Channel& ch : channels_)
        if (ch.allocated && ch.dying) ch.fade = std::min(ch.fade, fade);
}

ChannelId AudioMixer::createChannel() {
    std::shared_ptr<const AudioClip> discard; // released after the lock
    std::lock_guard lock(mutex_);
    const int slot = takeFreeSlot();
    if (slot < 0) return {};
    Channel& ch = channels_[std::size_t(slot)];
    discard = std::move(ch.clip);
    // The generation has to survive the reset below; starting again from 0 could let an old id
    // match this slot once more.
    const std::uint32_t generation = ch.generation + 1;
    ch = Channel{};
    ch.generation = generation;
    ch.allocated = true;
    return {slot, generation};
}

void AudioMixer::releaseChannel(ChannelId id) {
    std::shared_ptr<const AudioClip> discard;
    std::lock_guard lock(mutex_);
    Channel* ch = find(id);
    if (!ch) return;
    // Raised before the fade check, so the id is dead at once in both cases. The tail is made in
    // place and so needs no spare channel.
    ++ch->generation;
    if (fadesOut(*ch)) {
        becomeTail(*ch);  // the id no longer reaches it
        return;
    }
    discard = std::move(ch->clip);
    ch->allocated = false;
    ch->state = State::Stopped;
}

void AudioMixer::setClip(ChannelId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    Channel* ch = find(id);
    if (!ch) return;
    changeLeavingTail(*ch, [&] {
        std::swap(ch->clip, clip); // the old clip is released by `clip` after the lock
        ch->state = State::Stopped;
        ch->position = 0;
    });
}

std::shared_ptr<const AudioClip> AudioMixer::clip(ChannelId id) const {
    return read(id, std::shared_ptr<const AudioClip>{}, [](const Channel& ch) { return ch.clip; });
}

void AudioMixer::setVolume(ChannelId id, float volume) {
    edit(id, [&](Channel& ch) { ch.volume = clamp01(volume); });
}

float AudioMixer::volume(ChannelId id) const {
    return read(id, 1.f, [](const Channel& ch) { return ch.volume; });
}

void AudioMixer::setPitch(ChannelId id, float pitch) {
    edit(id, [&](Channel& ch) { ch.pitch = sanePitch(pitch); });
}

float AudioMixer::pitch(ChannelId id) const {
    return read(id, 1.f, [](const Channel& ch) { return ch.pitch; });
}

void AudioMixer::setLoop(ChannelId id, bool loop) {
    edit(id, [&](Channel& ch) { ch.loop = loop; });
}

bool AudioMixer::loop(ChannelId id) const {
    return read(id, false, [](const Channel& ch) { return ch.loop; });
}

void AudioMixer::setPan(ChannelId id, float pan) {
    edit(id, [&](Channel& ch) { ch.pan = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f; });
}

float AudioMixer::pan(ChannelId id) const {
    return read(id, 0.f, [](const Channel& ch) { return ch.pan; });
}

void AudioMixer::setWidth(ChannelId id, float width) {
    edit(id, [&](Channel& ch) { ch.width = clamp01(width); });
}

void AudioMixer::setFade(ChannelId id, float seconds, float tailSeconds) {
    edit(id, [&](Channel& ch) {
        ch.fade = seconds > 0.f && std::isfinite(seconds) ? seconds : 0.f;
        ch.tail = tailSeconds > 0.f && std::isfinite(tailSeconds) ? tailSeconds : 0.f;
    });
}

void AudioMixer::fadeTo(ChannelId id, float level) {
    edit(id, [&](Channel& ch) {
        ch.levelTarget = clamp01(level);
        // Without a fade the level jumps here, so it is right even on a channel that is not
        // playing, which no render pass would move.
        if (ch.fade <= 0.f) ch.level = ch.levelTarget;
    });
}

float AudioMixer::fadeLevel(ChannelId id) const {
    return read(id, 1.f, [](const Channel& ch) { return ch.level; });
}

// The new start is set up inside changeLeavingTail(), so a faded song played again crosses from
// its old place into its beginning.
void AudioMixer::play(ChannelId id) {
    edit(id, [this](Channel& ch) {
        changeLeavingTail(ch, [&] {
            makeRoomFor(ch);
            ch.startedAt = ++oneShotCounter_;
            // Below 0 tells the next render pass to take the duck target at once instead of
            // gliding from the last sound's value.
            ch.duck = -1.f;
            ch.position = 0;
            ch.state = ch.clip && ch.clip->frameCount() > 0 ? State::Playing : State::Stopped;
            ch.level = ch.fade > 0.f ? 0.f : ch.levelTarget;
            if (ch.fade > 0.f && ch.state == State::Playing) hurryTails(ch.fade);
        });
    });
}

// The channel keeps the position of the pause while its tail plays on from there, so resume()
// repeats what was heard during the fade.
void AudioMixer::pause(ChannelId id) {
    edit(id, [this](Channel& ch) {
        changeLeavingTail(ch, [&] {
            if (ch.state == State::Playing) ch.state = State::Paused;
        });
    });
}

void AudioMixer::resume(ChannelId id) {
    edit(id, [this](Channel& ch) {
        if (ch.state != State::Paused) return;
        ch.state = State::Playing;
        // A paused channel makes no sound, so there is no tail to leave; it rises from silence
        // while earlier tails, its own from the pause among them, are hurried out.
        if (ch.fade <= 0.f) return;
        ch.level = 0.f;
        hurryTails(ch.fade);
    });
}

void AudioMixer::stop(ChannelId id) {
    edit(id, [this](Channel& ch) {
        changeLeavingTail(ch, [&] {
            ch.state = State::Stopped;
            ch.position = 0;
        });
    });
}

bool AudioMixer::isPlaying(ChannelId id) const {
    return read(id, false, [](const Channel& ch) { return ch.state == State::Playing; });
}

bool AudioMixer::isPaused(ChannelId id) const {
    return read(id, false, [](const Channel& ch) { return ch.state == State::Paused; });
}

double AudioMixer::positionSeconds(ChannelId id) const {
    return read(id, 0.0, [](const Channel& ch) { return ch.position / AudioClip::kSampleRate; });
}

void AudioMixer::seek(ChannelId id, double seconds) {
    edit(id, [&](Channel& ch) {
        const double length = double(ch.clip ? ch.clip->frameCount() : 0);
        if (length <= 0 || !std::isfinite(seconds) || seconds < 0) return;
        const double at = seconds * AudioClip::kSampleRate;
        // Without looping the place stops one frame short of the end: 5 seconds into a clip of
        // 44100 frames gives frame 44099, and the channel then ends by playing on in the usual
        // way.
        ch.position = ch.loop ? std::fmod(at, length) : std::min(at, length - 1);
    });
}

bool AudioMixer::playOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (!clip || clip->frameCount() == 0) return false;
    std::lock_guard lock(mutex_);
    int slot = takeFreeSlot();
    if (slot < 0) {
        std::uint64_t oldest = UINT64_MAX;
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            const Channel& ch = channels_[i];
            // Tails can be cut here too, being one-shots, but a channel held by id is not taken,
            // even when it is stopped.
            if (ch.oneShot && ch.startedAt < oldest) { oldest = ch.startedAt; slot = int(i); }
        }
        if (slot < 0) return false;
    }
    Channel& ch = channels_[std::size_t(slot)];
    std::swap(ch.clip, clip); // the previous clip is released after the lock
    // Must follow the swap, because makeRoomFor() looks for voices of the clip this channel now
    // holds.
    makeRoomFor(ch);
    ch.volume = clamp01(volume);
    ch.pitch = sanePitch(pitch);
    ch.loop = false;
    ch.allocated = true;
    ch.oneShot = true;
    ch.state = State::Playing;
    ch.position = 0;
    ch.pan = 0.f;
    ch.width = 0.f;
    ch.fade = 0.f;
    ch.level = ch.levelTarget = 1.f;
    ch.dying = false;
    ch.duck = -1.f;
    ch.startedAt = ++oneShotCounter_;
    return true;
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = clamp01(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int AudioMixer::fadingCount() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(channels_.begin(), channels_.end(), [](const Channel& ch) {
        return ch.allocated && ch.dying && ch.state == State::Playing;
    }));
}

// Tails and one-shots count as well, so this can exceed the number of ids that report playing.
int AudioMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(channels_.begin(), channels_.end(), [](const Channel& ch) {
        return ch.allocated && ch.state == State::Playing;
    }));
}

void AudioMixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    mixChannels(out, frames);
    // The bus works after mixChannels() has let go of the mutex, so the limiter does not keep the
    // main thread waiting.
    bus_.process(out, frames);
}

void AudioMixer::mixChannels(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + 2 * std::size_t(frames), 0.f);
    {
        std::lock_guard lock(mutex_);
        duckTargets(duckTargets_);
        for (std::size_t c = 0; c < channels_.size(); ++c) {
            Channel& ch = channels_[c];
            const float duckFrom = ch.duck < 0.f ? duckTargets_[c] : ch.duck;  // a fresh start takes its duck at once
            ch.duck = duckTargets_[c];
            if (!ch.allocated || ch.state != State::Playing) continue;
            const float gain = ch.volume * master_;
            // A change of duck glides across this pass.
            const float duckStep = (ch.duck - duckFrom) / float(frames);
            const double rate = ch.pitch;
            const bool gliding = ch.level != ch.levelTarget;
            if (gain <= 0.f || !ch.clip || (!gliding && ch.level <= 0.f)) {
                // A channel that cannot be heard still moves its fade and position, so a muted
                // song is in the right place when its volume returns. The state is looked at again
                // because glide() may have finished a tail.
                glide(ch, frames);
                if (ch.state == State::Playing) step(ch, rate * frames);
                continue;
            }

            const float* s = ch.clip->samples().data();
            const std::size_t n = ch.clip->frameCount();
            const double length = double(n);
            if (n == 0) { finish(ch); continue; }
            // A mono clip: equal power across the sides, both at the volume in the middle.
            const bool placed = !ch.clip->stereo() && ch.pan != 0.f;
            // Pan -1 to 1 becomes an angle from 0 to a quarter turn. At pan 0.5 the sides get
            // about 0.54 and 1.31, at pan 1 they get 0 and 1.41; the squares add up to 2
            // throughout.
            const double angle = (double(ch.pan) + 1.0) * M_PI / 4.0;
            const float toLeft = placed ? float(M_SQRT2 * std::cos(angle)) : 1.f;
            const float toRight = placed ? float(M_SQRT2 * std::sin(angle)) : 1.f;
            const float move = ch.fade > 0.f ? 1.f / (ch.fade * float(AudioClip::kSampleRate)) : 1.f;
            const std::size_t width = ch.clip->stereo() ? 2 : 1;
            const float spread = width == 1 ? ch.width : 0.f;
            // About 573 source frames. A mono clip with a width takes the delayed branch below,
            // where pan has no effect.
            const double late = kWidthDelaySeconds * AudioClip::kSampleRate;
            float level = ch.level;
            double pos = ch.position;
            int f = 0;
            for (; f < frames; ++f) {
                if (gliding) {
                    level = level < ch.levelTarget ? std::min(ch.levelTarget, level + move)
                                                   : std::max(ch.levelTarget, level - move);
                }
                const std::size_t i = std::size_t(pos);
                const float frac = float(pos - double(i));
                // At the last frame a loop blends into its first sample; otherwise n stands for
                // silence and the clip blends to 0.
                const std::size_t next = i + 1 < n ? i + 1 : (ch.loop ? 0 : n);
                // Counting from f + 1 makes the last frame land on the new duck: from 1 to 0.6
                // over 4 frames gives 0.9, 0.8, 0.7, 0.6.
                const float g = gain * level * (duckFrom + duckStep * float(f + 1));
                for (std::size_t side = 0; side < width; ++side) {
                    const float a = s[width * i + side];
                    const float b = next < n ? s[width * next + side] : 0.f;
                    const float v = (a + (b - a) * frac) * g;
                    if (width == 2) out[2 * f + int(side)] += v;
                    else if (spread > 0.f) {
                        double back = pos - late;
                        // Before the first 573 frames have passed, a loop takes the copy from its
                        // end and any other clip has none yet.
                        if (back < 0) back = ch.loop ? back + length : -1;
                        const float d = back >= 0 ? s[std::min(n - 1, std::size_t(back))] * g * spread : 0.f;
                        out[2 * f] += v + d;
                        out[2 * f + 1] += v - d;
                    } else {
                        out[2 * f] += v * toLeft;
                        out[2 * f + 1] += v * toRight;
                    }
                }
                pos += rate;
                if (pos >= length) {
                    if (!ch.loop) { pos = length; ++f; break; }
                    pos = std::fmod(pos, length);
                }
                if (ch.dying && level <= 0.f) { ++f; break; }
            }
            // The locals are stored before finish(), which resets the position; the other way
            // round a finished channel would be left at its end.
            ch.position = pos;
            ch.level = level;
            if (pos >= length) finish(ch);
            else if (ch.dying && level <= 0.f) finish(ch);
        }
    }
}

void AudioMixer::advance(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    std::lock_guard lock(mutex_);
    for (Channel& ch : channels_)
        if (ch.allocated && ch.state == State::Playing) {
            // The fade runs on real time and the position on pitched time: half a second at pitch
            // 2 fades 22050 frames and moves 44100 in the clip.
            glide(ch, seconds * AudioClip::kSampleRate);
            if (ch.state == State::Playing) step(ch, seconds * AudioClip::kSampleRate * ch.pitch);
        }
}

} // namespace kv
