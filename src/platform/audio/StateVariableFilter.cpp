/*
 * Filters one sample at a time, with two state values carried between calls; changing the cutoff
 * replaces the coefficients but leaves that state alone, so a sweep continues without a restart.
 */
#include "platform/audio/StateVariableFilter.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace kv {

StateVariableFilter::StateVariableFilter(FilterMode mode, float cutoffHz, float q)
    : mode_(mode), k_(1.f / std::max(q, 0.05f)) {
    // Needs k_ already set, as the coefficients depend on it.
    setCutoff(cutoffHz);
}

void StateVariableFilter::setCutoff(float cutoffHz) {
    const float nyquistSafe = 0.45f * float(AudioClip::kSampleRate);
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of it.
    const float fc = std::clamp(cutoffHz, 10.f, nyquistSafe);
    const float g = std::tan(3.14159265f * fc / float(AudioClip::kSampleRate));
    a1_ = 1.f / (1.f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float StateVariableFilter::process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    switch (mode_) {
    case FilterMode::Lowpass: return v2;
    case FilterMode::Bandpass: return v1;
    // What remains of the input once the band and low parts are taken out.
    case FilterMode::Highpass: return x - k_ * v1 - v2;
    }
    return v2;
}

} // namespace kv
