#pragma once
// A sphere of boss 3. It grows out of the boss, then a single push sends it
// along its own down, at the planet. Taps pass it by and a missile only
// flashes the screen; the HexaCannon beam destroys it and counts a kill (in
// every level). What the planet, shields and black holes do with it is the
// rule of the tag its template gives it.
#include "enemies/Destructible.h"

class Boss3Sphere : public Destructible {
public:
    static constexpr double kGrowSeconds = 0.8;
    static constexpr double kLaunchAfter = 0.9;  // from the sphere's start

    float launchForce = 999;
    float fullScale = 1;  // the template's full size

    Boss3Sphere();
    void start() override;
    // A tap takes nothing from it, but it is seen and heard: the spark, and the warden's knock.
    static constexpr const char* kShrugSound = "boss3pum";
    void onTapped() override;

    kv::Routine SphereRoutine();

protected:
    void onMissile() override { FlashScreen(); }
};
