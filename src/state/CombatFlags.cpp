#include "state/CombatFlags.h"
#include "state/ProcessState.h"

bool CombatFlags::isEarthDestroyed = false;
kv::Vec3 CombatFlags::hexaCannonImpactPoint{};

namespace {
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&CombatFlags::resetToProcessStart);
}  // namespace

void CombatFlags::resetToProcessStart() {
    isEarthDestroyed = false;
    hexaCannonImpactPoint = {};
}
