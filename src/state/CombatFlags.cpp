#include "state/CombatFlags.h"

void CombatFlags::resetToProcessStart() {
    isEarthDestroyed = false;
    boss1Alive = true;
    boss2Alive = true;
    hexaCannonImpactPoint = {};
}
