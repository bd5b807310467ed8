#pragma once
// Turns its object about the screen axis at a constant speed, one physics step at a time.
#include "platform/core/Component.h"

class SteadyRotation : public kv::Component {
public:
    float rotationSpeed = 0;  // degrees per second
    void fixedUpdate() override;
};
