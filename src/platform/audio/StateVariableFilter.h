#pragma once

namespace kv {

enum class FilterMode { Lowpass, Bandpass, Highpass };

// Trapezoidal state-variable filter: stays stable while the cutoff sweeps,
// which the explosions rely on.
class StateVariableFilter {
public:
    StateVariableFilter(FilterMode mode, float cutoffHz, float q = 0.707f);

    void setCutoff(float cutoffHz);
    float process(float x);

private:
    FilterMode mode_;
    float k_;
    float a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

} // namespace kv
