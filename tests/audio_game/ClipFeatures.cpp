/*
 * Turns clips into numbers that can be compared: energy per frequency band, loudness over time,
 * pitch, tempo and sharpness of attack. The spectral measures share one Fourier transform, pitch
 * comes from comparing the signal with a delayed copy of itself, and the rhythm measures follow
 * the level in steps of 5 ms. Loops are treated as circular, so their end leads into their start.
 * Silent input gives 0 for the ratios instead of a division by zero.
 */
#include "ClipFeatures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace audiotest {

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// The transform needs a power of two, so the range is padded with zeros: 44100 samples become
// 65536. The size stops at 131072, and of a longer range only that many leading samples are
// measured.
std::vector<double> powerSpectrum(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    std::size_t n = 1;
    while (n < end - begin && n < (1u << 17)) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n && begin + i < end; ++i) a[i] = s[begin + i];
    // Puts the samples in bit-reversed order, which lets the passes below work in place. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring half blocks into blocks of twice the length, from 2 up to n, so
    // shorter blocks must be finished first.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    // For real input the upper half mirrors the lower, so half the bins are enough. Callers get
    // the transform size back as twice this length.
    std::vector<double> p(n / 2);
    for (std::size_t i = 0; i < n / 2; ++i) p[i] = std::norm(a[i]);
    return p;
}

} // namespace

double rms(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    end = std::min(end, s.size());
    if (end <= begin) return 0;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(end - begin));
}

ClipFeatures featuresOf(const std::vector<float>& s) {
    ClipFeatures f;
    f.seconds = double(s.size()) / kRate;
    const auto p = powerSpectrum(s, 0, s.size());
    const double binHz = kRate / (2.0 * double(p.size()));
    const double lo = std::log(40.0), hi = std::log(18000.0);
    double total = 0;
    // Bin 0 is the constant offset, which has no pitch and no logarithm.
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double hz = double(i) * binHz;
        if (hz < 40 || hz >= 18000) continue;
        // Bands are equally wide in log frequency, so 900 Hz lands in band 12 of 24. The clamp
        // below catches rounding at the top edge.
        const auto band = std::size_t((std::log(hz) - lo) / (hi - lo) * double(f.bands.size()));
        f.bands[std::min(band, f.bands.size() - 1)] += p[i];
        total += p[i];
    }
    for (double& b : f.bands) b = total > 0 ? b / total : 0;

    double loudest = 0;
    for (std::size_t k = 0; k < f.envelope.size(); ++k) {
        // Multiplying before dividing makes each slice end where the next begins, so no sample is
        // lost when the length is not a multiple of 16.
        f.envelope[k] = rms(s, s.size() * k / f.envelope.size(), s.size() * (k + 1) / f.envelope.size());
        loudest = std::max(loudest, f.envelope[k]);
    }
    for (double& e : f.envelope) e = loudest > 0 ? e / loudest : 0;
    return f;
}

double featureDistance(const ClipFeatures& a, const ClipFeatures& b) {
    double spectrum = 0, envelope = 0;
    for (std::size_t i = 0; i < a.bands.size(); ++i) spectrum += std::fabs(a.bands[i] - b.bands[i]);
    for (std::size_t i = 0; i < a.envelope.size(); ++i) envelope += std::fabs(a.envelope[i] - b.envelope[i]);
    // Band shares add up to 1 in each clip, so their differences reach at most 2 and are halved.
    // The log ratio treats longer and shorter alike: twice or half the length adds 0.69.
    return spectrum / 2 + envelope / double(a.envelope.size()) + std::fabs(std::log(a.seconds / b.seconds));
}

double spectralCentroid(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    const auto p = powerSpectrum(s, begin, std::min(end, s.size()));
    const double binHz = kRate / (2.0 * double(p.size()));
    double weighted = 0, total = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        weighted += p[i] * double(i) * binHz;
        total += p[i];
    }
    return total > 0 ? weighted / total : 0;
}

double pitchHz(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    end = std::min(end, s.size());
    // Periods of 11 to 735 samples are tried, which covers 4000 Hz down to 60 Hz.
    const std::size_t minLag = std::size_t(kRate / 4000), maxLag = std::size_t(kRate / 60);
    if (end <= begin + 2 * maxLag) return 0;
    // Leaving out the longest lag keeps every delayed read inside the range and gives each lag the
    // same number of products.
    const std::size_t n = end - begin - maxLag;
    double energy = 0;
    for (std::size_t i = 0; i < n; ++i) energy += double(s[begin + i]) * s[begin + i];
    if (energy <= 0) return 0;
    std::vector<double> r(maxLag + 1, 0);
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        double acc = 0;
        for (std::size_t i = 0; i < n; ++i) acc += double(s[begin + i]) * s[begin + i + lag];
        r[lag] = acc / energy;
    }
    const double best = *std::max_element(r.begin() + long(minLag), r.end());
    if (best < 0.5) return 0;
    // The shortest strong period, so a rich tone does not read an octave low.
    for (std::size_t lag = minLag + 1; lag < maxLag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return kRate / double(lag);
    // Reached when the correlation has no strong peak inside the lag range, for example when it is
    // still rising at the longest lag.
    return 0;
}

std::array<double, 2> openingAndClosingPitch(const std::vector<float>& s) {
    // A window must exceed twice the longest lag, 1470 samples, or pitchHz() returns 0 for it.
    constexpr std::size_t kWindow = 2048, kHop = 256;
    std::vector<std::pair<std::size_t, double>> frames; // start, rms
    double loudest = 0;
    for (std::size_t at = 0; at + kWindow <= s.size(); at += kHop) {
        frames.emplace_back(at, rms(s, at, at + kWindow));
        loudest = std::max(loudest, frames.back().second);
    }
    std::vector<std::size_t> loud;
    for (const auto& [at, level] : frames)
        if (level > 0.1 * loudest) loud.push_back(at);
    std::array<double, 2> result{0, 0};
    // With fewer than three loud windows a third would be empty.
    if (loud.size() < 3) return result;
    const auto median = [&](std::size_t from, std::size_t to) {
        std::vector<double> pitches;
        for (std::size_t i = from; i < to; ++i)
            if (double hz = pitchHz(s, loud[i], loud[i] + kWindow); hz > 0) pitches.push_back(hz);
        if (pitches.empty()) return 0.0;
        std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
        return pitches[pitches.size() / 2];
    };
    // Ten loud windows give the first three and the last three; unpitched ones are left out of the
    // median.
    result[0] = median(0, loud.size() / 3);
    result[1] = median(loud.size() - loud.size() / 3, loud.size());
    return result;
}

double loopTempo(const std::vector<float>& s) {
    constexpr std::size_t kHop = 220; // 5 ms
    const std::size_t hops = s.size() / kHop;
    std::vector<double> level(hops), onset(hops);
    for (std::size_t h = 0; h < hops; ++h) level[h] = rms(s, h * kHop, (h + 1) * kHop);
    // Only rises count as onsets. The first step is compared with the last, because the clip
    // repeats.
    for (std::size_t h = 0; h < hops; ++h) onset[h] = std::max(0.0, level[h] - level[(h + hops - 1) % hops]);
    double bestScore = -1, bestLag = 0;
    // The lags run from 75 steps at 160 bpm to 150 steps at 80 bpm. A best lag of 100 steps reads
    // as about 120 bpm.
    const auto minLag = std::size_t(60.0 / 160 * kRate / kHop);
    const auto maxLag = std::size_t(60.0 / 80 * kRate / kHop);
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        double score = 0; // circular: the clip is a loop
        for (std::size_t h = 0; h < hops; ++h) score += onset[h] * onset[(h + lag) % hops];
        if (score > bestScore) { bestScore = score; bestLag = double(lag); }
    }
    return bestLag > 0 ? 60.0 * kRate / (bestLag * kHop) : 0;
}

double punch(const std::vector<float>& s) {
    // Level over 23 ms windows, so the waveform of a low note does not read as rises.
    constexpr std::size_t kHop = 220, kWindow = 1024;
    const std::size_t hops = s.size() / kHop;
    if (hops < 2) return 0;
    const auto level = [&](std::size_t h) {
        double sum = 0;
        for (std::size_t i = 0; i < kWindow; ++i) {
            // The window is longer than a step, so near the end it wraps round to the start of the
            // loop.
            const double v = s[(h * kHop + i) % s.size()];
            sum += v * v;
        }
        return std::sqrt(sum / kWindow);
    };
    double rise = 0, total = 0, previous = level(hops - 1);
    for (std::size_t h = 0; h < hops; ++h) {
        const double now = level(h);
        const double up = std::max(0.0, now - previous);
        rise += up * up; // squared, so a sharp attack counts more than a swell
        total += now * now;
        previous = now;
    }
    // Dividing by the total level cancels the volume: doubling every sample leaves the result
    // unchanged, and a steady level gives 0.
    return total > 0 ? std::sqrt(rise / total) : 0;
}

} // namespace audiotest
