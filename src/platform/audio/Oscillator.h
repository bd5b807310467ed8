#pragma once
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace kv {

enum class Waveform { Sine, Triangle, Square, Saw };

// Phase-accumulating oscillator for the synthesiser. Sine comes from a table;
// square and saw are band-limited at their edges so high notes do not alias
// into hiss.
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Sine, float phase = 0.f)
        : wave_(wave), phase_(phase - std::floor(phase)) {}

    // One sample at `hz` (per-sample frequency changes are fine), then advances.
    // `phaseOffset` (in cycles) is for frequency modulation.
    float next(float hz, float phaseOffset = 0.f);

    void setPhase(float phase) { phase_ = phase - std::floor(phase); }
    float phase() const { return phase_; }

    // sin(2π·cycles), table lookup; any finite argument.
    static float sine(float cycles);

private:
    Waveform wave_;
    float phase_;
};

namespace detail {

// Smooths the jump of a saw or square edge over one sample on each side.
inline float polyBlep(float t, float dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.f; }
    if (t > 1.f - dt) { t = (t - 1.f) / dt; return t * t + t + t + 1.f; }
    return 0.f;
}

inline float wrap01(float x) { return x - std::floor(x); }

} // namespace detail

inline float Oscillator::next(float hz, float phaseOffset) {
    const float dt = std::fabs(hz) / float(AudioClip::kSampleRate);
    const float p = phaseOffset == 0.f ? phase_ : detail::wrap01(phase_ + phaseOffset);
    float v = 0.f;
    switch (wave_) {
    case Waveform::Sine: v = sine(p); break;
    case Waveform::Triangle: v = p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p; break;
    case Waveform::Saw: v = 2.f * p - 1.f - detail::polyBlep(p, dt); break;
    case Waveform::Square:
        v = (p < 0.5f ? 1.f : -1.f) + detail::polyBlep(p, dt) -
            detail::polyBlep(detail::wrap01(p + 0.5f), dt);
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.f) phase_ -= std::floor(phase_);
    return v;
}

} // namespace kv
