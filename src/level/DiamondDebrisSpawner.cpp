/*
 * Runs a second wave table beside the world's main one and reports its end through a static flag
 * reached by WorldTraits. awake picks the table and template set for the selected level, start
 * lowers the flag and begins the waves, and raiseFlag sets it once the waves are completed with
 * the planet still standing.
 */
#include "level/DiamondDebrisSpawner.h"
#include "content/Tags.h"
#include "level/EWave02Spawner.h"
#include "level/EWave03Spawner.h"
#include "level/EWave04Spawner.h"
#include "level/EWave05Spawner.h"
#include "level/EWave06Spawner.h"
#include "level/WorldTraits.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/ProcessState.h"
#include "state/StateRegistry.h"

DiamondDebrisSpawner::DiamondDebrisSpawner(World w) : traits_(worldTraits(w)) {}

World DiamondDebrisSpawner::world() const { return traits_.world; }

void DiamondDebrisSpawner::awake() {
    // Worlds without a level selection keep the waves and enemies already on the component.
    if (!traits_.levelSelection) return;
    int k = *traits_.levelSelection;
    // A selection outside the range also keeps the present tables. Level 1 reads slot 0 and level
    // 14 slot 13.
    if (k < 1 || k > kWaveLevelsPerWorld) return;
    waves = specialWave[k - 1];
    enemies = enemiesWave[k - 1];
}

void DiamondDebrisSpawner::start() {
    reportMissingSpawnPoints();
    *traits_.debrisComplete = false;
    // The flag must be down before the waves begin, because a true left by an earlier level would
    // count as this one's completion.
    startWaves();
}

bool DiamondDebrisSpawner::attackersRemain() const {
    bool diamonds = runtime().findWithTag(tag::Diamond) != nullptr;
    // Here debris still on screen does not hold up the wave.
    if (!traits_.debrisWaitsForBothKinds) return diamonds;
    return diamonds && runtime().findWithTag(tag::Debris) != nullptr;
}

void DiamondDebrisSpawner::raiseFlag() {
    // Safe to repeat every frame, as it can raise the flag but never lowers it.
    if (state == SpawnState::WAVES_COMPLETED && !CombatFlags::isEarthDestroyed) *traits_.debrisComplete = true;
}

bool EWave02Spawner::eWave02Complete = false;
bool EWave03Spawner::eWave03Complete = false;
bool EWave04Spawner::eWave04Complete = false;
bool EWave05Spawner::eWave05Complete = false;
bool EWave06Spawner::eWave06Complete = false;

namespace {
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&DiamondDebrisSpawner::resetCompletionFlags);
}  // namespace

void DiamondDebrisSpawner::resetCompletionFlags() {
    // Worlds whose traits have no completion flag are passed over.
    for (int i = 0; i < kWorldCount; ++i)
        if (bool* flag = worldTraits(static_cast<World>(i)).debrisComplete) *flag = false;
}

void DiamondDebrisSpawner::registerCompletionFlags() {
    auto& registry = StateRegistry::get();
    registry.add(StateField::boolean("EWave02Spawner.eWave02Complete", StateKind::CrossScene, EWave02Spawner::eWave02Complete));
    registry.add(StateField::boolean("EWave03Spawner.eWave03Complete", StateKind::CrossScene, EWave03Spawner::eWave03Complete));
    registry.add(StateField::boolean("EWave04Spawner.eWave04Complete", StateKind::CrossScene, EWave04Spawner::eWave04Complete));
    registry.add(StateField::boolean("EWave05Spawner.eWave05Complete", StateKind::CrossScene, EWave05Spawner::eWave05Complete));
    registry.add(StateField::boolean("EWave06Spawner.eWave06Complete", StateKind::CrossScene, EWave06Spawner::eWave06Complete));
}
