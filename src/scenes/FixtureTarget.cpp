/*
 * Moves a target straight towards the origin in the xy plane, leaving z alone, and destroys it on
 * a tap.
 */
#include "scenes/FixtureTarget.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"

void FixtureTarget::update() {
    kv::Vec3 p = object().position();
    float distance = p.xy().length();
    if (distance <= kHoverRadius) return;
    // The cap prevents overshooting on a long frame: at distance 2.6 the step is at most 0.1.
    float step = std::min(distance - kHoverRadius, kSpeed * static_cast<float>(time().deltaTime));
    object().setPosition(p - kv::Vec3(p.xy().normalized() * step, 0));
}

void FixtureTarget::onTapped() {
    if (Controlador::juegoPausado) return;
    object().destroy();
}
