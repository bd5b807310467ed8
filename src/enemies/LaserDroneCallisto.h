#pragma once
// A small enemy laser (tag "Lasercito"), fired by drones, capsules and boss 4's
// cannons. One push along its own down sends it off; it then coasts straight.
// The planet's rule takes its 2 health and a shield's rule absorbs it; here it
// leaves its impact on the planet, its burst on a shield, and vanishes when a
// missile meets it. One that misses everything is removed once it has left
// the screen.
#include <string>
#include "enemies/HitConvention.h"
#include "platform/core/Component.h"

class LaserDroneCallisto : public kv::Component, public HitConvention {
public:
    static constexpr double kImpactSeconds = 1.5;
    static constexpr double kShieldBurstSeconds = 2;
    static constexpr float kViewMargin = 1.5f;  // world units beyond the visible area

    float laserLaunchForce = 888;
    std::string lasercitoParts;            // impact particles on the planet
    std::string laserCallistoImpactSound;  // carried impact sound
    std::string lasercitoPumParts;         // burst on a shield

    void start() override;
    void onTrigger(kv::Object& other) override;
    void update() override;

private:
    // Removed in its own frame handler rather than in the contact, so the
    // planet's rule, whichever side of the contact runs first, still counts it.
    bool spent_ = false;
};
