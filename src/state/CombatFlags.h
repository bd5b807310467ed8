#pragma once
// Values owned by the planet, the HexaCannon and bosses 1 to 3, held here so
// that the parts built before or beside their owners (the wave spawners, the
// level completion, the bosses' damage) can read them without reaching up to
// the owner. The owners refer to these (EPlanetScript::isEarthDestroyed,
// HexaCannon::hexaCannonImpactPoint, Boss1::bossAlive, Boss2::bossAlive,
// Boss3::bossAlive and its health, and bosses 4, 5 and 6's alive flags and
// health: Boss4::boss4Alive, Boss5::boss5Alive, Boss6::boss6Alive)
// rather than declaring their own.
#include "platform/core/Math.h"

class CombatFlags {
public:
    // Defined beside the reset in CombatFlags.cpp: a program that uses them resets them.

    // The planet of the current level has been destroyed: no reward, no completion flag.
    static bool isEarthDestroyed;
    static bool boss1Alive;
    static bool boss2Alive;
    // Boss 3 and its hit part share these; a Boss 3 level starts them afresh.
    static constexpr int kBoss3FullHealth = 700;
    static bool boss3Alive;
    static int boss3Health;
    static int boss3MaxHealth;
    // Boss 4 and its three hit areas share these; a Boss 4 level starts them afresh.
    static constexpr int kBoss4FullHealth = 600;
    static bool boss4Alive;
    static int boss4Health;
    // Boss 5 and its hit area share these; a Boss 5 level starts them afresh.
    static constexpr int kBoss5FullHealth = 600;
    static bool boss5Alive;
    static int boss5Health;
    // Where the beam's last ray hit a boss; only x and y are written.
    static kv::Vec3 hexaCannonImpactPoint;
    // Boss 6 and its hit area share these; a Boss 6 level starts them afresh.
    static constexpr int kBoss6FullHealth = 600;
    static bool boss6Alive;
    static int boss6Health;

    // Process-start values; for tests.
    static void resetToProcessStart();
};
