#pragma once
// Stand-in attacker for level scenes and tests until the real enemies exist:
// drifts in from its spawn point, hovers short of the planet, and one tap
// (not while the game is paused) removes it.
#include "platform/core/Component.h"

class FixtureTarget : public kv::Component {
public:
    static constexpr float kSpeed = 1.2f;        // world units per second
    static constexpr float kHoverRadius = 2.5f;  // stops this far from the planet at the origin

    void update() override;
    void onTapped() override;
};
