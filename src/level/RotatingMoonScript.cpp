/*
 * Orbits an object by rotating its offset from the pivot and its own orientation by the same step,
 * and briefly sets an animator flag when an enemy touches it.
 */
#include "level/RotatingMoonScript.h"
#include "content/Tags.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"

void RotatingMoonScript::fixedUpdate() {
    const kv::Object* centre = target.get();
    // Without a target it circles the world origin.
    kv::Vec3 pivot = centre ? centre->position() : kv::Vec3{};
    kv::Quat turn = kv::Quat::axisAngle(eje, speed);
    object().setPosition(pivot + turn.rotate(object().position() - pivot));
    object().setRotation(turn * object().rotation());
}

void RotatingMoonScript::onTrigger(kv::Object& other) {
    if (other.tag != tag::Enemy) return;
    kv::Animator* glitch = moonGlitch.get();
    if (!glitch) return;
    glitch->setBool("IsDamaged", true);
    invoke("GlitchOff", kGlitchSeconds, [this] {
        if (kv::Animator* a = moonGlitch.get()) a->setBool("IsDamaged", false);
    });
}
