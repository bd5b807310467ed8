/*
 * Forwards playback calls to the runtime's mixer under a channel id that is taken on first use.
 * The playback methods and getters go through channel() first, which fills mixer_ and id_, so even
 * a getter can claim a channel. release() ends this for good: the id is emptied and no new one is
 * taken.
 */
#include "audio/PlaybackChannel.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

PlaybackChannel::~PlaybackChannel() { release(); }

void PlaybackChannel::onDestroy() { release(); }

void PlaybackChannel::release() {
    // Runs from onDestroy() and again from the destructor; the emptied id keeps the second run
    // from giving the channel back twice.
    if (mixer_ && id_.valid()) mixer_->releaseChannel(id_);
    id_ = {};
    closed_ = true;
}

kv::ChannelId PlaybackChannel::channel() const {
    // A valid id is reused, and an empty one is returned once the mixer had no channel to give or
    // the object is gone. mixer_ stays null only if the object was closed before its first use.
    if (id_.valid() || exhausted_ || closed_) return id_;
    mixer_ = &object().runtime().mixer();
    id_ = mixer_->createChannel();
    // exhausted_ makes the refusal final: later calls neither ask the mixer again nor repeat the
    // log line.
    if (!id_.valid()) {
        // Every channel is taken: this object stays silent rather than steal one.
        exhausted_ = true;
        kv::Log::error("no free sound channel for " + object().name);
    }
    return id_;
}

void PlaybackChannel::setClip(std::shared_ptr<const kv::AudioClip> clip) {
    auto id = channel();
    if (mixer_) mixer_->setClip(id, std::move(clip));
}

std::shared_ptr<const kv::AudioClip> PlaybackChannel::clip() const {
    auto id = channel();
    // Without a mixer the getters answer with neutral values: no clip, volume and pitch 1,
    // position 0, not looping, playing or paused.
    return mixer_ ? mixer_->clip(id) : nullptr;
}

void PlaybackChannel::setVolume(float volume) {
    auto id = channel();
    if (mixer_) mixer_->setVolume(id, volume);
}

float PlaybackChannel::volume() const {
    auto id = channel();
    return mixer_ ? mixer_->volume(id) : 1.f;
}

void PlaybackChannel::setPitch(float pitch) {
    auto id = channel();
    if (mixer_) mixer_->setPitch(id, pitch);
}

float PlaybackChannel::pitch() const {
    auto id = channel();
    return mixer_ ? mixer_->pitch(id) : 1.f;
}

void PlaybackChannel::setLoop(bool loop) {
    auto id = channel();
    if (mixer_) mixer_->setLoop(id, loop);
}

bool PlaybackChannel::loop() const {
    auto id = channel();
    return mixer_ && mixer_->loop(id);
}

void PlaybackChannel::setPan(float pan) {
    auto id = channel();
    if (mixer_) mixer_->setPan(id, pan);
}

void PlaybackChannel::setWidth(float width) {
    auto id = channel();
    if (mixer_) mixer_->setWidth(id, width);
}

void PlaybackChannel::setFade(float seconds, float bridgeSeconds) {
    auto id = channel();
    if (mixer_) mixer_->setFade(id, seconds, bridgeSeconds);
}

void PlaybackChannel::fadeTo(float level) {
    auto id = channel();
    if (mixer_) mixer_->fadeTo(id, level);
}

void PlaybackChannel::Play() {
    auto id = channel();
    if (mixer_) mixer_->play(id);
}

void PlaybackChannel::Pause() {
    auto id = channel();
    if (mixer_) mixer_->pause(id);
}

void PlaybackChannel::UnPause() {
    auto id = channel();
    if (mixer_) mixer_->resume(id);
}

void PlaybackChannel::Stop() {
    auto id = channel();
    if (mixer_) mixer_->stop(id);
}

void PlaybackChannel::seek(double seconds) {
    auto id = channel();
    if (mixer_) mixer_->seek(id, seconds);
}

double PlaybackChannel::positionSeconds() const {
    auto id = channel();
    return mixer_ ? mixer_->positionSeconds(id) : 0.0;
}

bool PlaybackChannel::isPlaying() const {
    auto id = channel();
    return mixer_ && mixer_->isPlaying(id);
}

bool PlaybackChannel::isPaused() const {
    auto id = channel();
    return mixer_ && mixer_->isPaused(id);
}
