#pragma once
#include <cstddef>
#include <vector>

namespace kv {

// The last stage of the mix: a slow compressor that levels a crowded fight
// towards the loudness of a calm screen, a gain for the whole bus, then a
// look-ahead peak limiter, linked across both sides, that keeps every sample
// under the ceiling. The gain falls in a smooth ramp over the look-ahead before a loud
// peak arrives and rises again slowly afterwards, so a pile of loud voices
// turns quieter instead of bending into distortion. The output is late by
// latencyFrames().
class MasterBus {
public:
    // The compressor: above the threshold (RMS over both sides) each dB in gives 1/kRatio dB out.
    static constexpr double kThresholdDb = -19.0;
    static constexpr double kRatio = 8.0;
    static constexpr double kAttackSeconds = 0.05;
    static constexpr double kCompressorReleaseSeconds = 0.6;
    static constexpr float kGain = 1.9f;       // +5.6 dB after the compressor
    static constexpr float kCeiling = 0.79f;   // about -2 dBFS: true peaks stay under -1 dBTP
    static constexpr double kLookAheadSeconds = 0.005;
    static constexpr double kReleaseSeconds = 0.15;

    explicit MasterBus(int sampleRate);

    // Interleaved stereo, in place.
    void process(float* stereo, int frames);
    int latencyFrames() const { return lookAhead_ - 1; }
    // The gain the limiter applies now (1 = untouched), for tests and meters.
    float limiterGain() const { return smoothed_; }

private:
    float compressorGain(float left, float right);

    double attack_, compressorRelease_;  // share of the way per frame
    double meanSquare_ = 0;
    int lookAhead_;
    float release_;  // share of the way back to 1 per frame

    // The last lookAhead_ frames of input, and of the gain each one needs.
    std::vector<float> delayed_;
    std::vector<float> needed_;
    // Positions in needed_ whose values rise from front to back: the front is the window's least.
    std::vector<int> minQueue_;
    int queueHead_ = 0, queueSize_ = 0;
    std::vector<float> held_;  // after release, averaged over the look-ahead
    double heldSum_ = 0;
    float released_ = 1.f;
    float smoothed_ = 1.f;
    std::size_t written_ = 0;  // frames seen
};

} // namespace kv
