#pragma once
// Measurements that tell clips apart by how they sound rather than by their bytes.
#include <array>
#include <cstddef>
#include <vector>

namespace audiotest {

struct ClipFeatures {
    std::array<double, 24> bands{};    // share of energy per log-spaced band, 40 Hz..18 kHz
    std::array<double, 16> envelope{}; // RMS over the clip in 16 slices, loudest = 1
    double seconds = 0;
};

ClipFeatures featuresOf(const std::vector<float>& samples);
// 0 for the same sound; spectra, envelopes and lengths each add up to about 1.
double featureDistance(const ClipFeatures& a, const ClipFeatures& b);

// Energy-weighted mean frequency of samples [begin, end).
double spectralCentroid(const std::vector<float>& samples, std::size_t begin, std::size_t end);
// Fundamental of samples [begin, end) by autocorrelation; 0 when unpitched.
double pitchHz(const std::vector<float>& samples, std::size_t begin, std::size_t end);
// Median pitch of the first and the last third of the clip's loud part.
std::array<double, 2> openingAndClosingPitch(const std::vector<float>& samples);
// Beats per minute of a loop, from the strongest repeat of its onsets between 80 and 160 bpm.
double loopTempo(const std::vector<float>& samples);
// How hard a loop hits: sharp rises of its level per 5 ms, relative to its level.
double punch(const std::vector<float>& samples);
double rms(const std::vector<float>& samples, std::size_t begin, std::size_t end);

} // namespace audiotest
