#pragma once
// Boss 3, the solid body of the Mars boss level. It is part of the scene: it
// plays the alert and hides the caption itself, glides to its firing position
// in 8 s, then tumbles in quarter turns about the world's x, z and y axes,
// launching a sphere at the planet one second after every turn and resting
// less between turns the lower its health. Its hit part (Boss3HitArea) takes the
// damage off the boss's health.
// When the health is gone the body bursts into eight pieces that fly off the
// screen and fade, and the boss pays its level end itself.
#include <string>
#include "content/World.h"
#include "bosses/BossBase.h"
#include "platform/core/Math.h"

namespace kv {
class Image;
}

class Boss3 : public BossBase {
public:
    static constexpr int kFullHealth = kBossTable[2].fullHealth;
    static constexpr int kTurnSteps = 25;
    static constexpr float kTurnStepDegrees = -3.6f;  // 25 steps make a quarter turn
    static constexpr double kTurnStepSeconds = 0.04;
    static constexpr double kClockSlack = 1e-6;       // frame times that add up to a step still reach it
    static constexpr double kLaunchAfterTurn = 1;
    static constexpr double kExplosionSeconds = 3;
    static constexpr float kExplosionZ = -8;          // drawn in front of the body
    static constexpr double kPiecesSeconds = 3;       // the flight of the pieces
    static constexpr double kPiecesFadeAfter = 2;
    static constexpr double kPiecesFadeSeconds = 1;
    static constexpr int kPieces = 8;
    static constexpr const char* kTurnSound = "rotacion";
    static constexpr const char* kExplosionSound = "boss3explosion";
    static constexpr World kWorld = World::Mars;

    // Where the eight pieces fly, all well off the screen.
    static constexpr kv::Vec3 kPieceTargets[kPieces] = {
        {-10.5f, 11.2f, -3}, {-2.2f, 17.6f, -3}, {8.5f, 10.1f, -3}, {11.6f, -1.35f, -3},
        {8.5f, -8.4f, -3},   {-0.2f, -8.7f, -3}, {-9.4f, -5.8f, -3}, {-10.8f, 4.1f, -3},
    };

    kv::Ref<kv::Object> boss3Mesh;     // the body that tumbles
    kv::Ref<kv::Object> boss3Col;      // the hit part, hidden at death
    kv::Ref<kv::Object> canvasHealth;  // the health bar's panel, hidden at death
    std::string sphereTemplate;                // the sphere template
    kv::Ref<kv::Object> openingCaption;
    std::string bossExplosionParts;
    kv::Ref<kv::Object> bossWayPoint;
    kv::Ref<kv::Object> bossPieces;   // the broken body, hidden until the death
    kv::Ref<kv::Object> a[kPieces];    // its pieces
    float shotWait = 3;  // seconds of rest after a sphere, by health
    float lerpSpeed = 0;
    float healthFill = 0;

    Boss3() : BossBase(3, false) {}
    void start() override;
    void update() override;

    // The rest after a sphere at a health.
    static float restAt(int health, float current);

    // The fight: the glide in, then one run of six turns after another.
    kv::Routine Fight();
    kv::Routine MoveBoss3();
    kv::Routine Boss3Shooting();
    // A quarter turn of the body about a world axis, in about a second.
    kv::Routine QuarterTurn(kv::Vec3 worldAxis);
    void Launch();
    void TextoInicial();
    void FadePieces();
    void EndBoss3();

private:
    void DestroyBoss3();
};
