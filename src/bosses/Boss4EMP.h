#pragma once
// An EMP charge (tag "EMP"), launched by boss 4's centre cannon and by the EMP
// spawner of the Kepler-186f and Gliese 581d levels. One push along its own
// down sends it drifting and spinning at the planet. Missiles vanish in it;
// ten taps or the HexaCannon beam destroy it. Reaching the planet it does the
// planet no harm but knocks out the shields: a standing shield is removed and
// the red button stays locked for 5 s. A shield it meets first breaks by the
// shield's own rule. One that misses everything is removed once it has left
// the screen.
#include <string>
#include "enemies/HitConvention.h"
#include "platform/core/Component.h"

class Boss4EMP : public kv::Component, public HitConvention {
public:
    static constexpr float kBossLevelForce = 333;  // launched by boss 4 in its own level
    static constexpr float kLevelForce = 222;      // launched anywhere else
    static constexpr int kFullHealth = 250;
    static constexpr int kTapDamage = 25;
    static constexpr float kLockSeconds = 5;
    static constexpr double kLaunchSoundSeconds = 1;
    static constexpr double kTapExplosionSeconds = 1.5;
    static constexpr double kBeamExplosionSeconds = 2;
    static constexpr double kBurstSeconds = 3.5;
    static constexpr double kStrikeSoundSeconds = 1.5;
    static constexpr double kSparkSeconds = 0.6;
    static constexpr float kViewMargin = 1.5f;     // world units beyond the visible area

    std::string empSound;            // carried sound of the strike on the planet
    std::string empParticles;        // the burst at the planet
    std::string chargeExplosionParticles;  // the charge destroyed
    std::string chargeExplosionSound;
    std::string launcherSound;
    std::string tapSpark;             // feedback at the touch point of a tap
    float chargeLaunchForce = kLevelForce;
    float turnSpeed = 25;     // degrees per second about the screen axis
    int empHealth = kFullHealth;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTapped() override;
    void onTrigger(kv::Object& other) override;

private:
    void strikePlanet();
    void explode(double seconds);
};
