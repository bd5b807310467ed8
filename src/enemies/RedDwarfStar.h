#pragma once
// A red dwarf in the sky of a level: a background star with no health and no
// contacts. From the moment it starts it throws out a coronal mass ejection
// every `ejectionInterval` seconds: a copy of `coronalMass` on the star,
// turned to a random direction about `rotationAxis`, a little behind the star,
// at a random size, gone 3.3 s later. With the default wait one ejection at
// most is alive at a time.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RedDwarfStar : public kv::Component {
public:
    static constexpr float kSmallest = 0.7f;          // size factor of an ejection, both ends drawn
    static constexpr float kLargest = 1.0f;
    static constexpr int kDirections = 360;           // whole degrees, 0-359
    static constexpr float kBehindStar = 0.1f;        // depth units further from the camera
    static constexpr double kEjectionSeconds = 3.3;   // how long an ejection lives

    std::string coronalMass;          // the ejection template
    float ejectionInterval = 5;       // seconds between ejections
    kv::Vec3 rotationAxis{0, 0, 1};      // the screen axis

    void start() override;

    // One ejection now, then the wait, then again, for as long as the star is there.
    kv::Routine Ejections();

private:
    void eject();
};
