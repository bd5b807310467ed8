#pragma once
// Values owned by the planet and the HexaCannon, held here so that the parts
// built before or beside their owners (the wave spawners, the level
// completion, the bosses' damage) can read them without reaching up to the
// owner. The owners refer to these (EPlanetScript::isEarthDestroyed,
// HexaCannon::hexaCannonImpactPoint) rather than declaring their own. What the
// bosses share (the live boss, each boss's alive flag and health) is the
// bosses' part of the game's state (bosses/BossBase.h).
#include "platform/core/Math.h"

class CombatFlags {
public:
    // Defined beside the reset in CombatFlags.cpp: a program that uses them resets them.

    // The planet of the current level has been destroyed: no reward, no completion flag.
    static bool isEarthDestroyed;
    // Where the beam's last ray hit a boss; only x and y are written.
    static kv::Vec3 hexaCannonImpactPoint;

    // Process-start values; for tests.
    static void resetToProcessStart();
};
