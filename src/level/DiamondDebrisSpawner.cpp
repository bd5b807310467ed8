/*
 * Chooses the wave table and template set for the selected level, hands them to the inherited wave
 * handling and records the result in a flag for the world. awake must make the choice before start
 * launches the waves.
 */
#include "level/DiamondDebrisSpawner.h"
#include <string>
#include "content/Tags.h"
#include "level/WorldTraits.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/GameState.h"
#include "state/StateRegistry.h"

DiamondDebrisSpawner::DiamondDebrisSpawner(World w) : traits_(worldTraits(w)) {}

World DiamondDebrisSpawner::world() const { return traits_.world; }

void DiamondDebrisSpawner::awake() {
    // Worlds without a level selection keep the scene's own table and set.
    if (!traits_.levelSelection) return;
    int k = gameState(*this).crossSceneValues.*traits_.levelSelection;
    // Selections count from 1 and the arrays from 0, so selection 3 reads index 2. A selection
    // outside the range changes nothing.
    if (k < 1 || k > kWaveLevelsPerWorld) return;
    waves = specialWave[k - 1];
    enemies = enemiesWave[k - 1];
}

void DiamondDebrisSpawner::start() {
    reportMissingSpawnPoints();
    *debrisComplete(gameState(*this), traits_.world) = false;
    startWaves();
}

bool DiamondDebrisSpawner::attackersRemain() const {
    bool diamonds = runtime().findWithTag(tag::Diamond) != nullptr;
    if (!traits_.debrisWaitsForBothKinds) return diamonds;
    return diamonds && runtime().findWithTag(tag::Debris) != nullptr;
}

void DiamondDebrisSpawner::raiseFlag() {
    // A lost planet keeps the flag down even when the waves are finished.
    if (state == SpawnState::WAVES_COMPLETED && !gameState(*this).combat.isEarthDestroyed)
        *debrisComplete(gameState(*this), traits_.world) = true;
}

void DiamondDebrisSpawner::registerCompletionFlags(GameState& game) {
    // Named after the spawner of each world from the Moon on: EWave02Spawner.eWave02Complete, ...
    for (int i = 0; i < kWorldCount; ++i) {
        bool* flag = debrisComplete(game, static_cast<World>(i));
        // Worlds without a debris flag get no entry.
        if (!flag) continue;
        const std::string n = "0" + std::to_string(i + 1);
        game.registry().add(
            StateField::boolean("EWave" + n + "Spawner.eWave" + n + "Complete", StateKind::CrossScene, *flag));
    }
}
