#include "audio/CameraShake.h"
#include <algorithm>
#include "content/Tags.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace {
constexpr double kDueEpsilon = 1e-9;
// A length given as a float lands a hair after the step due with it: still a tie.
constexpr double kTieEpsilon = 1e-6;
}

void CameraShake::awake() {
    if (mainCamera) return;
    if (object().tag == tag::MainCamera) {
        mainCamera = object().ref();
    } else if (kv::Object* cam = runtime().findWithTag(tag::MainCamera)) {
        mainCamera = cam->ref();
    } else {
        mainCamera = object().ref();
    }
}

void CameraShake::Shake(float amt, float length) {
    shakeAmount = amt;
    double now = time().time;
    jitterStep();
    jitters_.push_back({now, 1});
    stops_.push_back(now + length);
}

void CameraShake::update() { runDue(time().time); }

// Steps and stops that fell due since the last frame run in time order; a step
// due at the very moment of a stop does not run.
void CameraShake::runDue(double now) {
    for (;;) {
        auto stop = std::min_element(stops_.begin(), stops_.end());
        auto jit = std::min_element(jitters_.begin(), jitters_.end(),
                                    [](const Jitter& a, const Jitter& b) { return a.nextAt() < b.nextAt(); });
        double stopAt = stop != stops_.end() ? *stop : 1e300;
        double jitAt = jit != jitters_.end() ? jit->nextAt() : 1e300;
        if (stopAt <= jitAt + kTieEpsilon) {
            if (stopAt > now + kDueEpsilon) return;
            stops_.erase(stop);
            stopShake();
        } else {
            if (jitAt > now + kDueEpsilon) return;
            ++jit->stepsDone;
            jitterStep();
        }
    }
}

void CameraShake::jitterStep() {
    kv::Object* cam = mainCamera.get();
    if (!cam || shakeAmount <= 0) return;
    kv::Vec3 p = cam->position();
    float r1 = kv::Random::value();
    float r2 = kv::Random::value();
    p.x += (2 * r1 - 1) * shakeAmount;
    p.y += (2 * r2 - 1) * shakeAmount;
    cam->setPosition(p);
    showOffset();
}

void CameraShake::stopShake() {
    jitters_.clear();
    if (kv::Object* cam = mainCamera.get()) {
        cam->setLocalPosition({0, 0, 0});
        showOffset();
    }
}

void CameraShake::showOffset() {
    kv::Object* cam = mainCamera.get();
    if (!cam) return;
    kv::Vec3 rest = cam->parent() ? cam->parent()->position() : kv::Vec3{};
    runtime().camera().shakeOffset = (cam->position() - rest).xy();
}
