/*
 * Finds the planet by its tag when the scene starts, then each frame copies its health and colour
 * to a slider.
 */
#include "level/HealthGauge.h"
#include "content/Tags.h"
#include "level/DefendedPlanet.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Slider.h"

void HealthGauge::start() {
    if (kv::Object* planet = runtime().findWithTag(tag::Planet))
        if (auto* p = planet->get<DefendedPlanet>()) tHealth = p->ref<DefendedPlanet>();
}

void HealthGauge::update() {
    kv::Slider* slider = sliderHealth.get();
    // The planet object goes inactive when it is destroyed; its health is still read.
    DefendedPlanet* planet = tHealth.get();
    if (!slider || !planet) return;
    slider->setValue(static_cast<float>(planet->health));
    slider->fillColor = DefendedPlanet::healthColour(planet->health, planet->maxHealth);
    // Nothing here turns the object on again, so a later rise in health does not bring the gauge
    // back.
    if (slider->value() <= 0) slider->object().setActive(false);
}
