/*
 * Carries what a ray reports for one collider it crossed.
 */
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace kv {

struct RayHit {
    void* user = nullptr;
    Vec2 point{};
    std::string collider;
    float distance = 0.f;
};

}  // namespace kv
