#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

float clamp01(float v) {
    if (!(v > 0.f)) return 0.f; // also catches NaN
    return v < 1.f ? v : 1.f;
}

float sanePitch(float p) { return p > 0.f && std::isfinite(p) ? p : 0.f; }

} // namespace

AudioMixer::AudioMixer(int channelCount) : channels_(std::size_t(std::max(1, channelCount))) {}

AudioMixer::Channel* AudioMixer::find(ChannelId id) {
    if (id.slot < 0 || id.slot >= int(channels_.size())) return nullptr;
    Channel& ch = channels_[std::size_t(id.slot)];
    if (!ch.allocated || ch.oneShot || ch.generation != id.generation) return nullptr;
    return &ch;
}

const AudioMixer::Channel* AudioMixer::find(ChannelId id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

int AudioMixer::takeFreeSlot() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].allocated) return int(i);
    return -1;
}

void AudioMixer::finish(Channel& ch) {
    ch.state = State::Stopped;
    ch.position = 0;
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
    if (ch.loop) ch.position = std::fmod(ch.position, length);
    else finish(ch);
}

ChannelId AudioMixer::createChannel() {
    std::shared_ptr<const AudioClip> discard; // released after the lock
    std::lock_guard lock(mutex_);
    const int slot = takeFreeSlot();
    if (slot < 0) return {};
    Channel& ch = channels_[std::size_t(slot)];
    discard = std::move(ch.clip);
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
    discard = std::move(ch->clip);
    ch->allocated = false;
    ch->state = State::Stopped;
    ++ch->generation;
}

void AudioMixer::setClip(ChannelId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    Channel* ch = find(id);
    if (!ch) return;
    std::swap(ch->clip, clip); // the old clip is released by `clip` after the lock
    ch->state = State::Stopped;
    ch->position = 0;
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

void AudioMixer::play(ChannelId id) {
    edit(id, [](Channel& ch) {
        ch.position = 0;
        ch.state = ch.clip && ch.clip->frameCount() > 0 ? State::Playing : State::Stopped;
    });
}

void AudioMixer::pause(ChannelId id) {
    edit(id, [](Channel& ch) {
        if (ch.state == State::Playing) ch.state = State::Paused;
    });
}

void AudioMixer::resume(ChannelId id) {
    edit(id, [](Channel& ch) {
        if (ch.state == State::Paused) ch.state = State::Playing;
    });
}

void AudioMixer::stop(ChannelId id) {
    edit(id, [](Channel& ch) {
        ch.state = State::Stopped;
        ch.position = 0;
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

bool AudioMixer::playOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (!clip || clip->frameCount() == 0) return false;
    std::lock_guard lock(mutex_);
    int slot = takeFreeSlot();
    if (slot < 0) {
        std::uint64_t oldest = UINT64_MAX;
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            const Channel& ch = channels_[i];
            if (ch.oneShot && ch.startedAt < oldest) { oldest = ch.startedAt; slot = int(i); }
        }
        if (slot < 0) return false;
    }
    Channel& ch = channels_[std::size_t(slot)];
    std::swap(ch.clip, clip); // the previous clip is released after the lock
    ch.volume = clamp01(volume);
    ch.pitch = sanePitch(pitch);
    ch.loop = false;
    ch.allocated = true;
    ch.oneShot = true;
    ch.state = State::Playing;
    ch.position = 0;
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

int AudioMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(channels_.begin(), channels_.end(), [](const Channel& ch) {
        return ch.allocated && ch.state == State::Playing;
    }));
}

void AudioMixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    mixChannels(out, frames);
    bus_.process(out, frames);
}

void AudioMixer::mixChannels(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + 2 * std::size_t(frames), 0.f);
    {
        std::lock_guard lock(mutex_);
        for (Channel& ch : channels_) {
            if (!ch.allocated || ch.state != State::Playing) continue;
            const float gain = ch.volume * master_;
            const double rate = ch.pitch;
            if (gain <= 0.f || !ch.clip) { step(ch, rate * frames); continue; }

            const float* s = ch.clip->samples().data();
            const std::size_t n = ch.clip->frameCount();
            const double length = double(n);
            if (n == 0) { finish(ch); continue; }
            double pos = ch.position;
            for (int f = 0; f < frames; ++f) {
                const std::size_t i = std::size_t(pos);
                const float frac = float(pos - double(i));
                const float a = s[i];
                const float b = i + 1 < n ? s[i + 1] : (ch.loop ? s[0] : 0.f);
                const float v = (a + (b - a) * frac) * gain;
                out[2 * f] += v;
                out[2 * f + 1] += v;
                pos += rate;
                if (pos >= length) {
                    if (!ch.loop) { pos = length; break; }
                    pos = std::fmod(pos, length);
                }
            }
            ch.position = pos;
            if (pos >= length) finish(ch);
        }
    }
}

void AudioMixer::advance(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    std::lock_guard lock(mutex_);
    for (Channel& ch : channels_)
        if (ch.allocated && ch.state == State::Playing)
            step(ch, seconds * AudioClip::kSampleRate * ch.pitch);
}

} // namespace kv
