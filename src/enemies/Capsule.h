#pragma once
// A capsule: a gunship that enters from the upper right, drops to its firing
// line above the planet and glides from side to side along it, turning half
// a turn between the shots of its two barrels (green small lasers). Worn down
// to 4 health or less it gives up and rams downwards: one push, then only its
// body moves it, and a ram that misses the planet is removed once it has
// fallen off the screen. A black hole's ring ends its pattern so that the
// pull alone moves it. Ten taps destroy it; otherwise it follows the hit
// convention, and its explosion carries its own sound.
#include <string>
#include "enemies/Destructible.h"
#include "platform/core/Math.h"

class Capsule : public Destructible {
public:
    static constexpr int kHealth = 10;
    static constexpr int kTapDamage = 1;
    static constexpr const char* kTapSound = "boss3pum";
    static constexpr int kTackleAt = 4;          // health at which it rams
    static constexpr float kTackleForce = 222;   // straight down the screen, for one physics step
    static constexpr kv::Vec3 kEntry{10, 11, -3};
    static constexpr kv::Vec3 kLineRight{10, 3.3f, -3};  // the ends of the firing line
    static constexpr kv::Vec3 kLineLeft{-10, 3.3f, -3};
    static constexpr double kEntryMoveSeconds = 1;
    static constexpr double kEntryRestSeconds = 1.5;
    static constexpr double kShotSeconds = 2;       // a laser and its sound
    static constexpr double kPartsSeconds = 2;      // wreckage of a death by taps
    static constexpr double kExplosionSeconds = 1;  // its explosion

    std::string smallLaserTemplate;  // templates
    std::string laserSound;
    std::string capsuleExplosionParts;
    std::string capsuleExplosion;
    float rateFire = 2;       // seconds of each half turn and of the wait after it
    float movementTime = 16;  // seconds of one glide along the firing line
    int idmove = 0;
    int idrotate = 0;
    bool tackleStarted = false;
    kv::Ref<kv::Object> barrelUp, barrelDown;

    Capsule();
    void start() override;
    void update() override;

    // Its remaining health (capsuleHealth).
    int capsuleHealth() const { return health; }

    kv::Routine Arrival();
    kv::Routine Attack();

protected:
    void onContact(kv::Object& other) override;
    void leaveRemains() override;

private:
    void fire(const kv::Ref<kv::Object>& barrel);
    void halfTurn();
    void moveTo(kv::Vec3 to);
    // Both routines and both tweens end: what the tackle and a black hole share.
    void stopPattern();

    kv::RoutineId arrival_{};
    kv::RoutineId attack_{};
    float turned_ = 0;  // degrees about the screen axis the half turns have reached
};
