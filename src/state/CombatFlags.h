#pragma once
// Values owned by the planet, the HexaCannon and bosses 1 and 2, held here so
// that the parts built before or beside their owners (the wave spawners, the
// level completion, the bosses' damage) can read them without reaching up to
// the owner. The owners refer to these (EPlanetScript::isEarthDestroyed,
// HexaCannon::hexaCannonImpactPoint, Boss1::bossAlive, Boss2::bossAlive)
// rather than declaring their own.
#include "platform/core/Math.h"

class CombatFlags {
public:
    // Defined beside the reset in CombatFlags.cpp: a program that uses them resets them.

    // The planet of the current level has been destroyed: no reward, no completion flag.
    static bool isEarthDestroyed;
    static bool boss1Alive;
    static bool boss2Alive;
    // Where the beam's last ray hit a boss; only x and y are written.
    static kv::Vec3 hexaCannonImpactPoint;

    // Process-start values; for tests.
    static void resetToProcessStart();
};
