#pragma once
// Boss 2, the crystal station of Moon level 15. It glides to its throwing
// position in 8 s and throws a diamond every 2 s, from the left launch point
// and the right one in turn; at each throw its core shows the band the health
// has fallen to, with a third of a turn of the body. Down to 45 health it
// stops throwing, spins up for 8 s and rams the planet, which does not survive
// the touch (the planet's own rule for the hit part's tag), then leaves off
// the top. When its health is gone it shatters, explodes 2.15 s later, and
// its spawner pays the reward. Its hit part (Boss2HitArea) takes the hits and
// every frame copies the health into healthSeen, which the body reads.
#include <string>
#include <vector>
#include "bosses/BossBase.h"
#include "platform/core/Math.h"

class SoundEffectPlayer;
class PlaybackChannel;
namespace kv {
class Image;
}

class Boss2 : public BossBase {
public:
    static constexpr int kChargeAtHealth = 45;    // the charge starts at this health or below
    static constexpr float kSpinGain = 10;        // degrees per second added at each step of the charge
    static constexpr int kSpinSteps = 32;
    static constexpr double kSpinStepSeconds = 0.25;
    static constexpr float kExitHeight = 16;      // above the top of the screen
    static constexpr double kExitSeconds = 1.5;
    static constexpr double kTurnSeconds = 1;
    static constexpr double kTurnSoundSeconds = 2;
    static constexpr float kFragmentsBehind = 4.9f;
    static constexpr double kFragmentsSeconds = 4;
    static constexpr double kExplosionAfter = 2.15;
    static constexpr double kExplosionSeconds = 2;
    static constexpr const char* kExplosionSound = "boss1explosion";
    // The launch points used, of the scene's list, in turn.
    static constexpr int kLaunchPoints[] = {0, 4};
    // The core's looks by health: below three quarters, a half and a quarter of
    // the full 300, each with a turn of the body to this angle.
    struct Turn {
        int atHealth;
        float toDegrees;
    };
    static constexpr Turn kTurns[] = {{225, 120}, {150, 240}, {75, 360}};

    static constexpr float kHitDepth = -7;  // the hit part, in front of the body, where taps find it first
    // Where boss 2 of a game is, every frame; its hit part follows it.
    static kv::Vec3& boss2pos(kv::Runtime& rt);

    kv::Ref<kv::Object> boss;  // the body that flies, turns and rams; none: this object
    float diamondSpawnRate = 2;  // seconds between two throws
    kv::Ref<kv::Object> bossWayPoint;  // the throwing position
    kv::Ref<kv::Object> bossTarget;    // where the ram goes: the planet
    bool turnPending = false;
    kv::Ref<kv::Object> col2D;       // the hit part
    kv::Ref<kv::Object> outerRing;  // the pulling ring
    std::string diamond;             // the template thrown
    kv::Ref<kv::Object> interior, interiorA, interiorN, interiorR;  // full, then the yellow, orange and red bands
    std::string tetFrag;             // the shattered body
    std::string destroyedParticles;  // the explosion
    std::vector<kv::Ref<kv::Object>> spawnPoints;
    kv::Ref<PlaybackChannel> bossChargeSound;
    std::string turnSound;              // the carried sound of a turn
    float bossRotationSpeed = 0;     // degrees per second about the vertical axis
    double bossAttackTime = 5;       // the ram's seconds
    bool chargeStarted = false;
    bool turned120 = false, turned240 = false, turned360 = false;
    kv::Ref<SoundEffectPlayer> soundEffects;
    // The health as the hit part last copied it, a frame behind the health.
    int healthSeen = 0;

    // Alive from creation: the spawner checks the flag in the very frame it spawns
    // the boss. Its position is known from then on too, so the hit part never
    // stands where an earlier fight left it.
    Boss2() : BossBase(2, false) {}
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The arrival, then the throwing.
    kv::Routine Boss2_1();
    // Two throws a pass, until the charge begins, the boss is down or the planet is.
    kv::Routine Boss2_2();
    // The spin-up, the ram and the exit off the top.
    kv::Routine Boss2_3();
    // The core's look and the body's turn for the health now; nothing once charging.
    void StartTurn();
    void DestructionParticles();
    // Hides the body, its hit part and its ring; the charge falls silent.
    void BossFalse();

    int shownHealth() const override { return healthSeen; }

    // The body's angle about its vertical axis, in degrees.
    float yaw() const { return yaw_; }

private:
    kv::Object& body() const;
    void setYaw(float degrees);
    void turnTo(float degrees);
    void destruction();
    void easeBar();

    kv::RoutineId throwing_{};
    int turnTween_ = 0;
    float yaw_ = 0;
    kv::Quat upright_{};  // the body's rotation before any turn
    kv::Vec3 shatteredAt_{};
    kv::Quat shatteredRotation_{};
};
