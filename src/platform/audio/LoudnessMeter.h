#pragma once
#include <vector>

namespace kv {

// Measures interleaved stereo the way broadcast and streaming loudness is
// measured: K-weighted, in 400 ms blocks every 100 ms, gated at -70 LUFS and
// then 10 LU under the ungated mean. The true peak is read from a four times
// oversampled copy, so peaks between samples count.
struct LoudnessMeter {
    static constexpr double kSilence = -200.0;  // what a silent stretch measures

    static double integratedLufs(const std::vector<float>& stereo, int sampleRate);
    static double truePeakDbtp(const std::vector<float>& stereo);
    static double samplePeakDbfs(const std::vector<float>& stereo);
    // The loudness of each 400 ms block, every 100 ms, ungated.
    static std::vector<double> momentaryLufs(const std::vector<float>& stereo, int sampleRate);
    // A phone speaker's lack of bass: second-order high-pass at `cutoff` Hz, both sides.
    static std::vector<float> highPassed(const std::vector<float>& stereo, int sampleRate, double cutoff);
};

} // namespace kv
