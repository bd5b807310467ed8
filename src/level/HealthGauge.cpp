#include "level/HealthGauge.h"
#include "content/Palette.h"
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
    float v = slider->value();
    if (v >= 70 && v <= 100) slider->fillColor = Palette::Health::healthy;
    else if (v >= 40 && v <= 60) slider->fillColor = Palette::Health::wounded;
    else if (v <= 30) slider->fillColor = Palette::Health::critical;
    if (v <= 0) slider->object().setActive(false);
}
