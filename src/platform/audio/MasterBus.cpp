/*
 * Levels and limits a stereo stream in place, one frame at a time. A smoothed power reading sets
 * the compressor's gain, a fixed gain follows, and the result enters a short delay while the
 * limiter works out how far to turn down before that frame leaves. The delay and the limiter's
 * histories are rings indexed by the same slot. All of it persists between calls, so consecutive
 * buffers join without a seam.
 */
#include "platform/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Each time constant becomes a share per frame, 1 - exp(-1 / (seconds * rate)). lookAhead_ sizes
// the rings, so it must stay declared before them. The rings start at gain 1 and heldSum_ at their
// sum; at 48000 Hz that is 240 frames.
MasterBus::MasterBus(int sampleRate)
    : attack_(1.0 - std::exp(-1.0 / (kAttackSeconds * sampleRate))),
      compressorRelease_(1.0 - std::exp(-1.0 / (kCompressorReleaseSeconds * sampleRate))),
      lookAhead_(std::max(2, int(std::lround(kLookAheadSeconds * sampleRate)))),
      release_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))),
      delayed_(2 * std::size_t(lookAhead_), 0.f),
      needed_(std::size_t(lookAhead_), 1.f),
      minQueue_(std::size_t(lookAhead_) + 1, 0),
      held_(std::size_t(lookAhead_), 1.f),
      heldSum_(double(lookAhead_)) {}

float MasterBus::compressorGain(float left, float right) {
    const double power = 0.5 * (double(left) * left + double(right) * right);
    meanSquare_ += (power - meanSquare_) * (power > meanSquare_ ? attack_ : compressorRelease_);
    const double levelDb = meanSquare_ > 1e-12 ? 10.0 * std::log10(meanSquare_) : -120.0;
    const double over = levelDb - kThresholdDb;
    // At -11 dB the level is 8 dB over; with ratio 8, 7 of those are taken away, a gain of about
    // 0.45.
    return over > 0 ? float(std::pow(10.0, -over * (1.0 - 1.0 / kRatio) / 20.0)) : 1.f;
}

void MasterBus::process(float* out, int frames) {
    const int window = lookAhead_;
    const int queueCap = int(minQueue_.size());
    for (int f = 0; f < frames; ++f) {
        float l = out[2 * f], r = out[2 * f + 1];
        // A NaN or infinity would otherwise stay in meanSquare_ for every later frame.
        if (!std::isfinite(l)) l = 0.f;
        if (!std::isfinite(r)) r = 0.f;
        const float level = compressorGain(l, r) * kGain;
        l *= level;
        r *= level;
        const int slot = int(written_ % std::size_t(window));
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float need = peak > kCeiling ? kCeiling / peak : 1.f;

        // The least gain needed over the window: drop the one leaving, push this one.
        if (queueSize_ > 0 && minQueue_[std::size_t(queueHead_)] == slot) {
            // The front's slot is about to be reused, so its frame has left the window; this has
            // to happen before needed_ is overwritten.
            queueHead_ = (queueHead_ + 1) % queueCap;
            --queueSize_;
        }
        needed_[std::size_t(slot)] = need;
        // Entries needing no less than the new frame can never be the least again, since it
        // outlasts them. With 0.5, 0.8, 0.9 queued, a 0.7 leaves 0.5, 0.7.
        while (queueSize_ > 0) {
            const int back = (queueHead_ + queueSize_ - 1) % queueCap;
            if (needed_[std::size_t(minQueue_[std::size_t(back)])] < need) break;
            --queueSize_;
        }
        minQueue_[std::size_t((queueHead_ + queueSize_) % queueCap)] = slot;
        ++queueSize_;
        const float least = needed_[std::size_t(minQueue_[std::size_t(queueHead_)])];

        // Down at once to the least, back up slowly; then averaged over the
        // window, which never rises above what the oldest frame needs.
        released_ = least < released_ ? least : released_ + (least - released_) * release_;
        // Swaps the slot's old value for the new one before held_ is overwritten. Each averaged
        // value was at or below the need of every frame then in the window, hence the average is
        // too for the oldest.
        heldSum_ += double(released_) - double(held_[std::size_t(slot)]);
        held_[std::size_t(slot)] = released_;
        smoothed_ = std::min(1.f, float(heldSum_ / window));

        // The frame leaving the delay is the oldest of the window.
        const int oldest = int((written_ + 1) % std::size_t(window));
        const float dl = delayed_[2 * std::size_t(oldest)], dr = delayed_[2 * std::size_t(oldest) + 1];
        delayed_[2 * std::size_t(slot)] = l;
        delayed_[2 * std::size_t(slot) + 1] = r;
        // The clamp only catches what rounding leaves over the ceiling.
        out[2 * f] = std::clamp(dl * smoothed_, -kCeiling, kCeiling);
        out[2 * f + 1] = std::clamp(dr * smoothed_, -kCeiling, kCeiling);
        ++written_;
        // A running sum drifts: recount it now and then.
        if (written_ % 65536 == 0) {
            heldSum_ = 0;
            for (float h : held_) heldSum_ += h;
        }
    }
}

} // namespace kv
