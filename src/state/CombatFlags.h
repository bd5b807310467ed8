#pragma once
// Values owned by the planet and the HexaCannon, held in the game's state
// (gameState(*this).combat) so that the parts built before or beside their
// owners (the wave spawners, the level completion, the bosses' damage) can read
// them without reaching up to the owner. What the bosses share (the live boss,
// each boss's alive flag and health) is the bosses' part of the game's state
// (bosses/BossBase.h).
#include "platform/core/Math.h"

struct CombatFlags {
    // The planet of the current level has been destroyed: no reward, no completion flag.
    bool isEarthDestroyed = false;
    // Where the beam's last ray hit a boss; only x and y are written.
    kv::Vec3 hexaCannonImpactPoint{};
};
