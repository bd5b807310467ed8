#pragma once
// Jitters the camera for a while (the shield uses it when it is struck). Each
// jitter step moves the camera from where the last one left it; the stop puts
// the camera back at its parent's origin, so the camera sits at (0, 0, 0)
// under a rig object that carries its resting position (see CameraRig).
// The runtime's view follows the camera's offset from its rig.
#include <vector>
#include "platform/core/Component.h"

class CameraShake : public kv::Component {
public:
    static constexpr double kStepInterval = 0.01;  // seconds between jitter steps

    kv::Ref<kv::Object> mainCamera;  // set in the scene; else the scene's main camera
    float shakeAmount = 0;           // world units

    void awake() override;
    void update() override;

    // A jitter of amplitude amt at once and every 0.01 s, stopped length seconds
    // later. A shake started during another adds its own jitter; the first stop
    // ends both.
    void Shake(float amt, float length);

private:
    struct Jitter {
        double startedAt;
        long stepsDone;  // the next step is due at startedAt + stepsDone × kStepInterval
        double nextAt() const { return startedAt + static_cast<double>(stepsDone) * kStepInterval; }
    };
    void jitterStep();
    void stopShake();
    void runDue(double now);
    void showOffset();

    std::vector<Jitter> jitters_;
    std::vector<double> stops_;
};
