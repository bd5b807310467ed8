/*
 * Each fixed step multiplies a small z turn onto the rotation; at rotationSpeed 90, one second of
 * steps makes a quarter turn.
 */
#include "audio/RotacionScript.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

void RotacionScript::fixedUpdate() {
    float degrees = rotationSpeed * static_cast<float>(kv::Time::kFixedStep);
    object().setRotation(kv::Quat::zRotation(degrees) * object().rotation());
}
