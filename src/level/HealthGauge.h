#pragma once
// The planet's second health display: a slider that follows the health every
// frame, green, yellow or red by bands (between the bands it keeps its
// colour), hidden once the health is gone.
#include "platform/core/Component.h"

class DefendedPlanet;
namespace kv {
class Slider;
}

class HealthGauge : public kv::Component {
public:
    kv::Ref<kv::Slider> sliderHealth;  // its fill colour is the display's colour
    kv::Ref<DefendedPlanet> tHealth;     // the planet, found when the scene starts

    void start() override;
    void update() override;
};
