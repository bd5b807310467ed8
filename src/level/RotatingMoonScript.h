#pragma once
// A moon that circles the planet, tagged "RotatingMoon". Asteroids that cross
// it are destroyed by their own rule; the moon only flickers.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kv {
class Animator;
}

class RotatingMoonScript : public kv::Component {
public:
    static constexpr double kGlitchSeconds = 0.16;

    kv::Ref<kv::Object> target;  // what it circles
    float speed = 0.5f;          // degrees per physics step
    kv::Vec3 eje{0, 0, 1};       // the axis it turns about
    kv::Ref<kv::Animator> moonGlitch;  // "IsDamaged"

    void fixedUpdate() override;
    void onTrigger(kv::Object& other) override;
};
