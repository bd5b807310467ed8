#pragma once
// A Callisto drone. It glides to a post above the planet (the left or the
// right one, drawn at start), then sweeps slowly between the two posts for
// the rest of its life and fires a pair of small lasers downwards every 6 s,
// the first pair the moment it arrives. It never flies at the planet. Nine
// taps destroy it; otherwise it follows the hit convention, and its
// explosion carries its own sound.
#include <string>
#include "enemies/Destructible.h"
#include "platform/core/Math.h"

class CallistoDrone : public Destructible {
public:
    static constexpr int kHealth = 9;
    static constexpr int kTapDamage = 1;
    static constexpr const char* kTapSound = "boss3pum";
    static constexpr double kArrivalSeconds = 3;  // the glide to the first post
    static constexpr double kSettleSeconds = 3;   // from the start of the glide to the first pair
    static constexpr double kShotSoundSeconds = 1;
    static constexpr double kPartsSeconds = 2;      // wreckage of a death by taps
    static constexpr double kExplosionSeconds = 1;  // its explosion

    std::string smallLaserTemplate;               // templates
    std::string laserSound;
    std::string droneExplosionParts;
    std::string droneCallistoExplosion;
    float rateFire = 6;       // seconds between pairs
    float movementTime = 8;   // seconds of one sweep
    int rand = 0;             // 0: the left post comes first, 1: the right one
    kv::Vec3 izquierda{-2.7f, 5.5f, -3};
    kv::Vec3 derecha{2.7f, 5.5f, -3};
    kv::Ref<kv::Object> barrelLeft, barrelRight;

    CallistoDrone();
    void start() override;

    // Its remaining health (droneCallistoHealth).
    int droneCallistoHealth() const { return health; }

    kv::Routine Arrival();
    kv::Routine Sweep();
    kv::Routine Firing();

protected:
    void leaveRemains() override;

private:
    kv::Vec3 post(int which) const { return which == 0 ? izquierda : derecha; }
};
