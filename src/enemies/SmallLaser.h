#pragma once
// The small enemy laser (tag "Lasercito"), fired by the Callisto drones and
// the capsules: one push along its own down when it starts, then it coasts in
// a straight line. A missile stops it with a flash; on the planet it bursts
// (the planet's own rule takes the health); on a shield it leaves a burst (the
// shield's own rule removes it). One that meets nothing is removed once it has
// left the screen.
//
// The drone's laser and the capsule's green one behave alike and differ only
// in the particles of their impact on the planet.
#include <string>
#include "content/Palette.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FlashImageScript;

class SmallLaser : public kv::Component {
public:
    static constexpr float kLaunchForce = 888;
    static constexpr double kImpactSeconds = 1.5;  // the impact on the planet and its sound
    static constexpr double kBurstSeconds = 2;     // the burst on a shield

    float laserLaunchForce = kLaunchForce;
    std::string impactParts;               // templates
    std::string laserCallistoImpactSound;
    std::string smallLaserHitParticles;
    kv::Ref<FlashImageScript> flashOverlay;
    kv::Color _newColor = Palette::white;

    void start() override;
    void update() override;
    void onTrigger(kv::Object& other) override;

protected:
    SmallLaser() = default;

private:
    // The planet's rule must see the laser still there when their contact is
    // delivered, whichever side hears of it first: it leaves in its own update.
    bool reachedPlanet_ = false;
};

// The drone's laser; its impact particles are `lasercitoParts`.
class CallistoDroneLaser : public SmallLaser {};
// The capsule's green laser; its impact particles are `lasercitoVerdeParts`.
class GreenCapsuleLaser : public SmallLaser {};
