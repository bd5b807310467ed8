#pragma once
// The flying HexaBomb: spins, and on reaching its target zone darkens the
// screen and opens a black hole where it is. A bomb that misses its zone
// coasts on and is removed once it has left the visible area.
#include <string>
#include "audio/FlashImageScript.h"
#include "content/Palette.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HexaBombScript : public kv::Component {
public:

    kv::Ref<FlashImageScript> flashOverlay;
    kv::Color _newColor = Palette::black;
    std::string blackHoleTemplate;         // the black hole template
    float rotationSpeed = 360.f;  // degrees per second

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTrigger(kv::Object& other) override;
};
