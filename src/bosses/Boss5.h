#pragma once
// Boss 5, the gunship of Kepler-186f's boss level: it comes down to the top of
// the screen in 8 s and from 9 s on its two cannons fire pairs of small lasers
// at the planet, each shot kicking its cannon back. The moment its health is
// down to 300 both cannons blow up and two gatlings slide into their place;
// 6 s later the gatlings begin their bursts: a spin-up, 20 salvos from both
// of them while the barrels turn, a spin-down and a pause, over and over. The
// status light shows its health band (orange from the switch on). Its one hit
// area (Boss5HitArea) takes the damage; the health and the alive flag are
// process-wide, shared with it. When the health is gone it bursts and pays its
// level end itself.
#include <array>
#include <string>
#include "content/World.h"
#include "bosses/BossBase.h"
#include "platform/core/Easing.h"
#include "platform/core/Math.h"

namespace kv {
class Image;
class ShapeRenderer;
}  // namespace kv
class GatlingBarrels;

class Boss5 : public BossBase {
public:
    static constexpr int kFullHealth = kBossTable[4].fullHealth;
    static constexpr int kSwitchHealth = 300;     // the cannons blow up at this health
    static constexpr int kYellowFrom = 449;       // the cannons' run is green above this
    static constexpr int kRedBelow = 150;         // a burst is red below this
    static constexpr double kArrivalSeconds = 8;
    static constexpr double kCaptionSeconds = 4;      // from the start, while the boss comes down
    static constexpr double kAttackAfterCaption = 5;  // the first shot 9 s after the start
    static constexpr double kRecoilSeconds = 0.4;     // each way
    static constexpr double kShotSoundSeconds = 1;
    static constexpr double kRunRest = 1;             // after a run's second shot
    static constexpr double kSwitchSeconds = 6;       // the gatlings' slide
    static constexpr double kSwitchBlastSeconds = 2;
    static constexpr double kSpinSoundSeconds = 6.5;
    static constexpr int kSalvos = 20;
    static constexpr float kSpinTurn = 450;           // degrees, spinning up and down
    static constexpr float kSalvoTurn = 90;           // degrees per salvo
    static constexpr double kBlastSeconds = 2;
    static constexpr double kPiecesSeconds = 2.5;
    static constexpr const char* kExplosionSound = "boss3explosion";
    static constexpr World kWorld = World::Kepler186f;

    // Rest and recoil points of the two cannons (a recoil kicks one 0.3 up),
    // and where the gatlings slide to, world units.
    static constexpr float kCannonZ = -3.9f;
    static constexpr std::array<kv::Vec3, 2> kRest = {{{-2, 5.3f, kCannonZ}, {2, 5.3f, kCannonZ}}};
    static constexpr std::array<kv::Vec3, 2> kRecoil = {{{-2, 5.6f, kCannonZ}, {2, 5.6f, kCannonZ}}};
    static constexpr std::array<kv::Vec3, 2> kGatlingPlace = {{{-2.4f, 7.08f, -2}, {2.4f, 7.08f, -2}}};
    static constexpr kv::Vec3 kWayPoint{0, 6.3f, -4};

    // The bands of its fight, from the healthiest: the cannons' two, then the gatlings' two.
    enum class Band { Green, Yellow, Orange, Red };
    // The band of a cannon run at `health`, or of a burst once the switch is done.
    static Band cannonBandAt(int health);
    static Band burstBandAt(int health);
    static kv::Color lightOf(Band b);

    kv::Ref<kv::Object> openingCaption;
    kv::Ref<kv::Object> boss5;  // the body that flies in
    std::string bossCallistoLaser;
    std::string bossCallistoLaserSound;
    kv::Ref<kv::ShapeRenderer> bossLight;
    kv::Ref<kv::Object> lightObject;
    kv::Ref<kv::Object> shadowObject;
    std::string boss5Pieces;
    std::string gatlingTurnSound;
    std::string cannonDestructionParticles;
    std::string cannonDestructionSound;
    std::string destructionParticles;
    kv::Ref<kv::Object> col;
    std::array<kv::Ref<kv::Object>, 2> cannons;   // c1, c2: left and right
    std::array<kv::Ref<kv::Object>, 2> gatlings;  // c3, c4: hidden until the switch
    std::array<kv::Ref<GatlingBarrels>, 2> gatlingBarrels;  // c3Rotate, c4Rotate
    std::array<kv::Ref<kv::Object>, 2> cannonMuzzles;   // b1, b2
    std::array<kv::Ref<kv::Object>, 2> gatlingMuzzles;  // b3, b4
    std::array<kv::Vec3, 2> cRepos = kRest;
    std::array<kv::Vec3, 2> cRecoil = kRecoil;
    kv::Vec3 bossWayPoint = kWayPoint;
    kv::Vec3 blastOffset{};  // from the boss's position to the middle of its hull
    float rateFireGreen = 0.4f;
    float rateFireYellow = 0.2f;
    float globalWait = 3;
    float turnWait = 0.2f;
    bool swapDone = false;
    // The health bar under the planet's.
    kv::Ref<kv::Object> canvasHealth;

    Boss5() : BossBase(5, false) {}
    void awake() override;
    void start() override;
    void update() override;

    kv::Routine Boss5Arrival();
    kv::Routine Boss5Attack();
    kv::Routine BossSwap();
    kv::Routine BossGatlingShoot();
    kv::Routine GatlingRapidFire();
    kv::Routine Recoil(kv::Ref<kv::Object> cannon, kv::Vec3 recoil, kv::Vec3 rest);

    // The band the light shows now.
    Band band() const { return band_; }

private:
    void setBand(Band b);
    void CannonShot(int cannon);
    void spinGatlings(float degrees, double seconds, kv::Ease ease);
    void DestroyBoss5();
    Band band_ = Band::Green;
    kv::RoutineId attack_{};
    kv::RoutineId swap_{};
    kv::RoutineId gatlingShoot_{};
};
