/*
 * Turns its object by rotationSpeed times the fixed step, so the speed does not depend on the
 * frame rate.
 */
#include "audio/SteadyRotation.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

void SteadyRotation::fixedUpdate() {
    float degrees = rotationSpeed * static_cast<float>(kv::Time::kFixedStep);
    object().setRotation(kv::Quat::zRotation(degrees) * object().rotation());
}
