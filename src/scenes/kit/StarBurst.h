#pragma once
// Stars that burst out of the middle of a UI picture and fade, drawn over the
// interface (a reward panel's celebration). Each time the element is shown
// the burst starts again; its own dice keep the game's random numbers alone.
#include "platform/core/Component.h"
#include "content/Palette.h"
#include "scenes/kit/Art.h"

class StarBurst : public kv::Component {
public:
    int stars = 36;
    float life = 1.4f;                  // seconds
    float speedMin = 500, speedMax = 1100;  // reference pixels per second
    float drag = 1.6f;                  // fraction of speed lost per second
    float size = 22;                    // a star's outer radius, reference pixels
    kv::Color colour = Palette::Ui::hint;

    void onEnable() override;
    void update() override;

private:
    struct Star {
        kv::Vec2 at, velocity;
        float spin = 0, scale = 1;
    };
    std::vector<Star> stars_;
    float age_ = 0;
    kit::Dice dice_{97};
};
