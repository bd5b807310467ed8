#pragma once
// Boss 4, the battery of Callisto's boss level: five cannons in a row that
// descend to the top of the screen in 8 s. From 9 s on it fires patterns of
// small lasers from its four outer cannons, each pattern ending with an EMP
// charge from the centre cannon; the pattern is chosen from the health when it
// begins and grows denser as the health falls, and the status light shows its
// band. Every shot kicks its cannon back. An EMP that knocks out the shields
// brings up the shields-disabled notice. Its three hit areas (Boss4HitArea) take
// the damage; the health and the alive flag are process-wide, shared by them.
// When the health is gone it bursts and pays its level end itself.
#include <array>
#include <string>
#include "content/World.h"
#include "bosses/BossBase.h"
#include "platform/core/Math.h"

namespace kv {
class Image;
class ShapeRenderer;
}  // namespace kv

class Boss4 : public BossBase {
public:
    static constexpr int kFullHealth = kBossTable[3].fullHealth;
    static constexpr int kCannons = 5;
    static constexpr int kCentre = 2;  // c3, the EMP launcher
    static constexpr int kHitAreas = 3;
    static constexpr double kArrivalSeconds = 8;
    static constexpr double kCaptionSeconds = 4;      // from the start, while the boss comes down
    static constexpr double kAttackAfterCaption = 5;  // the first pattern 9 s after the start
    static constexpr double kRecoilSeconds = 0.4;     // each way
    static constexpr double kShotSoundSeconds = 1;
    static constexpr double kNoticeSeconds = 5;
    static constexpr double kNoticeLook = 0.1;        // how often the notice loop looks at the shields
    static constexpr double kBlastSeconds = 2;
    static constexpr double kPiecesSeconds = 2.5;
    static constexpr const char* kExplosionSound = "boss3explosion";
    static constexpr World kWorld = World::Callisto;

    // Rest and recoil points of the cannons, world units: a recoil kicks a
    // cannon up, the way it hangs, 0.7 (the centre one 0.4).
    static constexpr float kCannonZ = -3.9f;
    static constexpr std::array<kv::Vec3, kCannons> kRest = {
        {{-2.4f, 4.6f, kCannonZ}, {-1.6f, 4.6f, kCannonZ}, {0, 5.1f, kCannonZ}, {1.6f, 4.6f, kCannonZ}, {2.4f, 4.6f, kCannonZ}}};
    static constexpr std::array<kv::Vec3, kCannons> kRecoil = {
        {{-2.4f, 5.3f, kCannonZ}, {-1.6f, 5.3f, kCannonZ}, {0, 5.5f, kCannonZ}, {1.6f, 5.3f, kCannonZ}, {2.4f, 5.3f, kCannonZ}}};
    static constexpr kv::Vec3 kWayPoint{0, 6.6f, -4};

    // The four phases, from the healthiest; a pattern takes the first whose floor its health reaches.
    enum class Phase { Green, Yellow, Orange, Red };
    static Phase phaseAt(int health);
    // The muzzles (0-4) that fire together at each of a phase's four steps.
    static std::array<std::vector<int>, 4> stepsOf(Phase p);
    static kv::Color lightOf(Phase p);

    kv::Ref<kv::Object> openingCaption;
    kv::Ref<kv::Object> shieldsDisabledCanvas;
    kv::Ref<kv::Object> boss4;  // the body that flies in
    std::string bossCallistoLaser;
    std::string bossCallistoLaserSound;
    std::string bossCallistoEMP;
    kv::Ref<kv::ShapeRenderer> bossLight;
    kv::Ref<kv::Object> lightObject;
    std::string boss4Pieces;
    std::string destructionParticles;
    std::array<kv::Ref<kv::Object>, kHitAreas> colliders;  // collider1 ... collider3
    std::array<kv::Ref<kv::Object>, kCannons> c;           // c1 ... c5, left to right
    std::array<kv::Ref<kv::Object>, kCannons> b;           // their muzzles
    std::array<kv::Vec3, kCannons> cRepos = kRest;
    std::array<kv::Vec3, kCannons> cRecoil = kRecoil;
    kv::Vec3 bossWayPoint = kWayPoint;
    kv::Vec3 blastOffset{};  // from the boss's position to the middle of its hull
    float rateFireGreen = 0.5f;
    float rateFireYellow = 0.5f;
    float rateFireOrange = 0.7f;
    float rateFireRed = 1.0f;
    float globalWait = 3;
    kv::Ref<kv::Object> lastHit;    // the last weapon that touched one of them
    // The health bar under the planet's.
    kv::Ref<kv::Object> canvasHealth;

    Boss4() : BossBase(4, false) {}
    void awake() override;
    void start() override;
    void update() override;

    kv::Routine Boss4Arrival();
    kv::Routine ShowShieldsDisabled();
    kv::Routine Boss4Attack();
    kv::Routine Recoil(kv::Ref<kv::Object> cannon, kv::Vec3 recoil, kv::Vec3 rest);
    void HideShieldsDisabled();

    // The phase the running pattern was chosen in.
    Phase phase() const { return phase_; }

private:
    void setHitAreas(bool on);
    float pauseOf(Phase p) const;
    void Shot(int muzzle);
    void EMPLaunch();
    void DestroyBoss4();
    Phase phase_ = Phase::Green;
};
