/*
 * Turns interleaved stereo samples into loudness and peak figures in decibels. For loudness, each
 * side passes through two filters in series, the squared results are gathered into 100 ms steps,
 * and every four neighbouring steps are averaged into a block. The blocks are then either listed
 * one by one or gated down to a single number. The peak functions skip the filters and look at the
 * samples themselves. No state outlives a call: filters are built afresh and start at rest.
 */
#include "platform/audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Second-order filter with coefficients already divided by a0. z1 and z2 carry the history, so
// each side needs its own instance, fed in sample order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x) {
        const double y = b0 * x + z1;
        // Reads z2 from the previous sample, so it must run before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting: a shelf that lifts the highs by 4 dB
// (the head's effect) and a high-pass near 38 Hz.
Biquad highShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps the corner for the bilinear transform, so it lands on f0 at whatever
    // rate is passed in.
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset is removed completely.
Biquad highPass(int rate, double f0, double q) {
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Mean square of each side after K-weighting, summed over both sides, per 100 ms step.
std::vector<double> weightedPowerPerStep(const std::vector<float>& stereo, int rate) {
    Biquad shelf[2] = {highShelf(rate), highShelf(rate)};
    Biquad pass[2] = {highPass(rate, 38.13547087602444, 0.5003270373238773),
                      highPass(rate, 38.13547087602444, 0.5003270373238773)};
    const std::size_t frames = stereo.size() / 2, step = std::size_t(rate / 10);
    std::vector<double> out;
    double sum = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            const double y = pass[c].step(shelf[c].step(stereo[2 * f + std::size_t(c)]));
            sum += y * y;
        }
        // Frames after the last full step are dropped rather than counted as a short, quieter
        // step.
        if ((f + 1) % step == 0) {
            out.push_back(sum / double(step));
            sum = 0;
        }
    }
    return out;
}

// The offset cancels the filters' gain near 1 kHz: a full-scale sine there on both sides reads
// about 0 LUFS. Zero power has no logarithm and becomes kSilence.
double lufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : LoudnessMeter::kSilence; }

// Blocks of four steps (400 ms), one block per step.
std::vector<double> blockPowers(const std::vector<float>& stereo, int rate) {
    const std::vector<double> steps = weightedPowerPerStep(stereo, rate);
    std::vector<double> blocks;
    // Ten steps give seven overlapping blocks; fewer than four steps (under 400 ms) give none.
    for (std::size_t i = 3; i < steps.size(); ++i)
        blocks.push_back((steps[i - 3] + steps[i - 2] + steps[i - 1] + steps[i]) / 4.0);
    return blocks;
}

// Averages power, not decibels, over the blocks strictly louder than the gate. With no such block
// it returns 0, which lufs() maps to kSilence.
double meanAbove(const std::vector<double>& blocks, double gateLufs) {
    double sum = 0;
    std::size_t n = 0;
    for (double b : blocks)
        if (lufs(b) > gateLufs) {
            sum += b;
            ++n;
        }
    return n ? sum / double(n) : 0.0;
}

}  // namespace

double LoudnessMeter::integratedLufs(const std::vector<float>& stereo, int rate) {
    const std::vector<double> blocks = blockPowers(stereo, rate);
    const double ungated = meanAbove(blocks, -70.0);
    if (ungated <= 0) return kSilence;
    // The second gate follows the first mean: at -20 LUFS, blocks at -30 or below are left out, so
    // pauses don't pull the result down.
    return lufs(meanAbove(blocks, lufs(ungated) - 10.0));
}

std::vector<double> LoudnessMeter::momentaryLufs(const std::vector<float>& stereo, int rate) {
    std::vector<double> out;
    for (double b : blockPowers(stereo, rate)) out.push_back(lufs(b));
    return out;
}

double LoudnessMeter::samplePeakDbfs(const std::vector<float>& stereo) {
    float peak = 0;
    for (float v : stereo) peak = std::max(peak, std::fabs(v));
    return peak > 0 ? 20.0 * std::log10(peak) : kSilence;
}

double LoudnessMeter::truePeakDbtp(const std::vector<float>& stereo) {
    // Four times oversampled with a windowed sinc, 12 input samples each side.
    constexpr int kFactor = 4, kHalf = 12;
    double taps[kFactor][2 * kHalf];
    for (int p = 0; p < kFactor; ++p)
        for (int t = 0; t < 2 * kHalf; ++t) {
            // Row p interpolates the point p/4 of a sample after frame f. Row 0 would return the
            // sample itself, so the search below starts at row 1.
            const double x = double(t - kHalf + 1) - double(p) / kFactor;  // distance to input sample
            const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
            // A raised cosine that reaches zero at 13 samples, just beyond the outermost tap, so
            // the sinc fades out instead of being cut off.
            const double window = 0.5 + 0.5 * std::cos(M_PI * x / (kHalf + 1));
            taps[p][t] = sinc * window;
        }
    const std::size_t frames = stereo.size() / 2;
    double peak = 0;
    for (int c = 0; c < 2; ++c)
        for (std::size_t f = 0; f < frames; ++f) {
            peak = std::max(peak, double(std::fabs(stereo[2 * f + std::size_t(c)])));
            for (int p = 1; p < kFactor; ++p) {
                double v = 0;
                for (int t = 0; t < 2 * kHalf; ++t) {
                    // Signed, because the taps reach before the first frame; positions outside the
                    // clip count as silence.
                    const long i = long(f) + t - kHalf + 1;
                    if (i >= 0 && std::size_t(i) < frames) v += taps[p][t] * stereo[2 * std::size_t(i) + std::size_t(c)];
                }
                peak = std::max(peak, std::fabs(v));
            }
        }
    return peak > 0 ? 20.0 * std::log10(peak) : kSilence;
}

std::vector<float> LoudnessMeter::highPassed(const std::vector<float>& stereo, int rate, double cutoff) {
    // Q of 1/√2 gives a flat passband without a bump at the cutoff. Even samples go to the first
    // filter, odd ones to the second.
    Biquad side[2] = {highPass(rate, cutoff, M_SQRT1_2), highPass(rate, cutoff, M_SQRT1_2)};
    std::vector<float> out(stereo.size());
    for (std::size_t i = 0; i < stereo.size(); ++i) out[i] = float(side[i % 2].step(stereo[i]));
    return out;
}

}  // namespace kv
