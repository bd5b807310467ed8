#include "state/CombatFlags.h"

bool CombatFlags::isEarthDestroyed = false;
bool CombatFlags::boss1Alive = true;
bool CombatFlags::boss2Alive = true;
bool CombatFlags::boss3Alive = true;
int CombatFlags::boss3Health = kBoss3FullHealth;
int CombatFlags::boss3MaxHealth = kBoss3FullHealth;
bool CombatFlags::boss4Alive = true;
int CombatFlags::boss4Health = kBoss4FullHealth;
bool CombatFlags::boss5Alive = true;
int CombatFlags::boss5Health = kBoss5FullHealth;
kv::Vec3 CombatFlags::hexaCannonImpactPoint{};
bool CombatFlags::boss6Alive = true;
int CombatFlags::boss6Health = kBoss6FullHealth;

void CombatFlags::resetToProcessStart() {
    isEarthDestroyed = false;
    boss1Alive = true;
    boss2Alive = true;
    boss3Alive = true;
    boss3Health = kBoss3FullHealth;
    boss3MaxHealth = kBoss3FullHealth;
    boss4Alive = true;
    boss4Health = kBoss4FullHealth;
    boss5Alive = true;
    boss5Health = kBoss5FullHealth;
    hexaCannonImpactPoint = {};
    boss6Alive = true;
    boss6Health = kBoss6FullHealth;
}
