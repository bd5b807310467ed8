/*
 * Gives both combat values their starting state, and again on reset.
 */
#include "state/CombatFlags.h"

bool CombatFlags::isEarthDestroyed = false;
kv::Vec3 CombatFlags::hexaCannonImpactPoint{};

void CombatFlags::resetToProcessStart() {
    isEarthDestroyed = false;
    hexaCannonImpactPoint = {};
}
