#pragma once
// Keeps the combat scene's row of controls centred for the buttons it holds:
// with the HexaCannon four places, without it three, evenly spaced about the
// middle of the screen. The platinum chip rides above the last place (the
// repair button) and the health gauge fills the line to its left. A place
// counts while a button in it is shown, so the row stays put when the planet
// hides the controls at its destruction.
#include <vector>
#include "platform/core/Component.h"

class ControlRow : public kv::Component {
public:
    static constexpr float kSpacing = 240;       // reference pixels between the centres of two places
    static constexpr float kEdgeMargin = 50;     // between the chip or the gauge and the screen's edge
    static constexpr float kGaugeGap = 30;       // between the gauge and the chip
    static constexpr float kHalfWidth = 540;     // half the reference screen

    // Each place: the object whose buttons decide whether it counts, then the
    // objects that share its place (the grey button behind the red one).
    std::vector<std::vector<kv::Ref<kv::Object>>> places;
    kv::Ref<kv::Object> chip;   // over the last place that counts
    kv::Ref<kv::Object> gauge;  // from the left margin to the chip

    void start() override { update(); }
    void update() override;
};
