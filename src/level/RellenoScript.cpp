/*
 * Finds the planet by its tag at scene start, then each frame shows its health on a slider and
 * colours the fill by fixed bands.
 */
#include "level/RellenoScript.h"
#include "level/EPlanetScript.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Slider.h"
#include "content/Tags.h"

namespace {
constexpr kv::Color kHealthy = kv::Color::bytes(82, 151, 14);
constexpr kv::Color kWounded = kv::Color::bytes(255, 252, 0);
constexpr kv::Color kCritical = kv::Color::bytes(255, 0, 0);
}  // namespace

void RellenoScript::start() {
    if (kv::Object* planet = runtime().findWithTag(tag::Planet))
        if (auto* p = planet->get<EPlanetScript>()) tHealth = p->ref<EPlanetScript>();
}

void RellenoScript::update() {
    kv::Slider* slider = sliderHealth.get();
    // The planet object goes inactive when it is destroyed; its health is still read.
    EPlanetScript* planet = tHealth.get();
    if (!slider || !planet) return;
    slider->setValue(static_cast<float>(planet->health));
    float v = slider->value();
    // Values between the bands change nothing: a fall from 72 to 65 stays green until 60 turns it
    // yellow, and 35 stays yellow until 30. Above 100 the colour is kept as well.
    if (v >= 70 && v <= 100) slider->fillColor = kHealthy;
    else if (v >= 40 && v <= 60) slider->fillColor = kWounded;
    else if (v <= 30) slider->fillColor = kCritical;
    if (v <= 0) slider->object().setActive(false);
}
