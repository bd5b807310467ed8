#pragma once
// The frame clock. Frame and physics time are scaled by timeScale; the pause
// uses 0.00001.
#include <cstdint>

namespace kv {

struct Time {
    static constexpr double kFixedStep = 0.02;  // seconds of scaled time per physics step

    double time = 0;            // scaled seconds since start
    double unscaledTime = 0;
    double deltaTime = 0;       // scaled seconds of this frame (kFixedStep inside a physics step)
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsSteps = 0;
    bool inPhysicsStep = false;
};

// Whether a clock value has come to `at`. Frame times add up with rounding, so
// a wait of 0.5 s resumes at 0.5 s, not one frame later.
inline bool reached(double now, double at) { return now >= at - 1e-9; }

}  // namespace kv
