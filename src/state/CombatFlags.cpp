#include "state/CombatFlags.h"
#include "state/ProcessState.h"

bool CombatFlags::isEarthDestroyed = false;
bool CombatFlags::boss1Alive = true;
bool CombatFlags::boss2Alive = true;
kv::Vec3 CombatFlags::hexaCannonImpactPoint{};

namespace {
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&CombatFlags::resetToProcessStart);
}  // namespace

void CombatFlags::resetToProcessStart() {
    isEarthDestroyed = false;
    boss1Alive = true;
    boss2Alive = true;
    hexaCannonImpactPoint = {};
}
