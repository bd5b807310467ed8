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

}  // namespace kv
