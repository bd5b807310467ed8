#pragma once
// Boss 6, the warship of Gliese 581d's boss level and the last boss. It flies
// in with its escape cabin in 8 s; from 9 s on it repeats a fixed 28-second
// cycle twice over: a half turn that brings the EMP launcher on its back to
// face the planet, an EMP charge, the turn back, the gatling lowered from its
// belly, a burst of 20 green shots while the barrels spin, the gatling raised
// and a pause. Its status light and the emblem on its hull show the health
// band. Its hit area (Boss6HitArea) takes the damage; the health and the alive
// flag are process-wide, shared by both. When the health is gone the hull
// breaks into two halves that fly apart, the cabin escapes through the top of
// the screen, and the boss pays its level end itself: the game's last.
#include <string>
#include "content/World.h"
#include "bosses/BossBase.h"
#include "platform/core/Easing.h"
#include "platform/core/Math.h"

namespace kv {
class Image;
class ShapeRenderer;
}  // namespace kv

class Boss6 : public BossBase {
public:
    static constexpr int kFullHealth = kBossTable[5].fullHealth;
    static constexpr double kArrivalSeconds = 8;
    static constexpr double kCaptionSeconds = 4;      // from the start, while the boss comes in
    static constexpr double kAttackAfterCaption = 5;  // the first cycle 9 s after the start
    static constexpr double kTurnSeconds = 1;         // a half turn
    static constexpr float kHalfTurn = 180;
    static constexpr double kTurnSoundSeconds = 2;
    static constexpr double kGunSeconds = 1;          // lowering or raising the gatling
    static constexpr int kBurstShots = 20;
    static constexpr float kSpinUpDegrees = 450;      // and down again
    static constexpr float kStepDegrees = 90;         // the barrels' turn between two shots
    static constexpr double kSpinSoundSeconds = 6.5;
    static constexpr double kShotSoundSeconds = 1;
    static constexpr double kBlastSeconds = 2;
    static constexpr double kClockSlack = 1e-6;  // frame times that add up to a step still reach it
    static constexpr double kCabinSeconds = 3;
    static constexpr double kHalvesSeconds = 2;
    static constexpr double kHalvesFadeAfter = 1.2;
    static constexpr const char* kExplosionSound = "boss3explosion";
    static constexpr World kWorld = World::Gliese581d;

    // Where the gatling sits in the hull, raised and lowered, and where the
    // escaping cabin and the two halves go.
    static constexpr kv::Vec3 kGunStowed{0, 1, 1.5f};
    static constexpr kv::Vec3 kGunOut{0, -2, 1.5f};
    static constexpr kv::Vec3 kWayPoint{0, 6.3f, -4};
    static constexpr float kCabinZ = -4.4f;
    static constexpr kv::Vec3 kCabinEscape{0, 16, kCabinZ};
    static constexpr const char* kCabinThruster = "Thruster";  // the cabin's part lit for its escape
    static constexpr kv::Vec3 kUpperHalfTo{-2, 0, 1.5f};
    static constexpr float kUpperHalfTurn = -72;
    static constexpr kv::Vec3 kLowerHalfTo{2, 0, 1.5f};
    static constexpr float kLowerHalfTurn = 144;

    // The health band's colour (the light's and the emblem's), from the healthiest.
    static kv::Color bandColour(int health);

    kv::Ref<kv::Object> openingCaption;
    kv::Ref<kv::Object> boss6;  // the body that flies in and turns
    std::string bossGreenLaser;
    std::string bossGreenLaserSound;
    kv::Ref<kv::Object> escapeCabin;
    kv::Ref<kv::ShapeRenderer> bossLight;
    kv::Ref<kv::Object> lightObject;
    kv::Ref<kv::ShapeRenderer> sigil;
    std::string EMP;
    std::string bossTurnSound;
    std::string gatlingTurnSound;
    std::string destructionParticles;
    kv::Ref<kv::Object> col;
    kv::Ref<kv::Object> bodyUp;
    kv::Ref<kv::Object> bodyDown;
    kv::Ref<kv::Object> c1;  // the gatling
    kv::Ref<kv::Object> b1;  // its muzzle
    kv::Ref<kv::Object> b2;  // the EMP launcher
    float globalWait = 3;
    float turnWait = 0.2f;
    kv::Vec3 bossWayPoint = kWayPoint;
    kv::Vec3 b1Guardado = kGunStowed;
    kv::Vec3 b1Salido = kGunOut;
    // The health bar under the planet's.
    kv::Ref<kv::Object> canvasHealth;

    Boss6() : BossBase(6, false) {}
    void awake() override;
    void start() override;
    void update() override;

    kv::Routine Boss6Arrival();
    kv::Routine Boss6Attack();
    kv::Routine BossGatlingShoot();
    void GatlingRapidFire();
    void BodyFalse();

    // Cycles begun so far (for the tests).
    int runs() const { return runs_; }

protected:
    void firstWin() override;

private:
    void HalfTurn();
    void EMPLaunch();
    void MoveGun(kv::Vec3 to);
    void StartBurst();
    void DestroyBoss6();
    // Wakes once the game's clock reaches `offset` seconds after `from`.
    kv::detail::WakeAwaiter Until(double from, double offset);
    // Turns `o` by `degrees` about its own `axis` over `seconds`, from where it stands.
    void TurnBy(kv::Object& o, kv::Vec3 axis, float degrees, double seconds, kv::Ease ease);

    kv::RoutineId attack_;
    kv::RoutineId burst_;
    int runs_ = 0;
};
