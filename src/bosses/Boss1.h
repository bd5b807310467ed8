#pragma once
// Boss 1, the saucer of Earth level 15. It glides to its firing position in
// 8 s, then every 14 s charges for 4.5 s and fires a laser at the planet for
// 3.6 s; the beam's trigger area (tagged "BossLaser") burns the planet by the
// planet's own rule. It takes damage by the boss rules (taps, missiles, the
// HexaCannon beam, black holes), shows its health on a bar, and when the
// health is gone explodes, leaves its wreck and sends an escape pod off the
// top of the screen. Its spawner pays the reward once it is down. After the
// planet is destroyed the cycle goes on without charging.
#include <string>
#include "bosses/BossBase.h"
#include "platform/core/Math.h"

namespace kv {
class Image;
}

class Boss1 : public BossBase {
public:
    static constexpr int kFullHealth = 300;
    static constexpr double kChargeSeconds = 4.5;  // from the start of a cycle to the shot
    static constexpr double kImpactAfter = 0.5;    // from the shot to the impact particles
    static constexpr double kImpactSeconds = 3;    // impact particles until their removal starts
    static constexpr double kImpactRemoval = 0.5;
    static constexpr double kChargeRemoval = 0.1;
    static constexpr double kCycleRest = 6;        // the end of a cycle, and a cycle that does not charge
    static constexpr double kLaserSeconds = 3.6;   // the beam and its trigger area
    static constexpr float kLaserRaise = 0.5f;     // the visible beam starts above the muzzle
    static constexpr double kExplosionSeconds = 3;
    static constexpr float kPodRise = 1;
    static constexpr kv::Vec3 kPodExit{0, 16, 0};  // above the top of the screen
    static constexpr double kPodSeconds = 5;
    static constexpr const char* kExplosionSound = "boss1explosion";

    kv::Ref<kv::Object> boss;  // the saucer that flies; none: this object
    kv::Ref<kv::Object> bossWayPoint;  // the firing position
    kv::Ref<kv::Object> bossTarget;    // where the beam meets the planet
    kv::Ref<kv::Object> bossBarrel;    // the muzzle
    // Templates.
    std::string laserStartParticles;
    std::string laser;
    std::string laserEndParticles;
    std::string laserCollider;
    std::string bossPieces;
    std::string escapeShip;
    std::string bossExplosionParts;
    std::string bossLaserSound;
    float lerpSpeed = 0;
    float healthFill = 0;

    // Its own object takes the hits.
    Boss1() : BossBase(1, true) {}
    void start() override;
    void update() override;

    // The fight: glide in, then one laser cycle after another.
    kv::Routine Fight();
    // The glide to the firing position.
    kv::Routine MoveSaucer();
    // One 14 s laser cycle: charge, shot and impact, rest; a cycle that does not charge only rests.
    kv::Routine ShootFromSaucer();

private:
    kv::Object& body() const;
    void destruction();
};
