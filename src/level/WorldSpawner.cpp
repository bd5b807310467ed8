/*
 * Sets up a level's waves and attacker templates for the base class's timeline, then pays the
 * level when that timeline is over. awake() has to pick the wave table before start() sets the
 * timeline going. completeLevel() is built to be called again and again: an unmet condition
 * returns with nothing changed, until one call pays and books the result screen.
 */
#include "level/WorldSpawner.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "level/LevelReward.h"
#include "level/WorldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

WorldSpawner::WorldSpawner(World w) : traits_(worldTraits(w)) {}

World WorldSpawner::world() const { return traits_.world; }

void WorldSpawner::awake() {
    if (!traits_.levelSelection) return;
    int k = gameState(*this).crossSceneValues.*traits_.levelSelection;
    // Selections count from 1, tables from 0: selection 3 takes levelWaves[2]. One out of range
    // keeps the waves already set.
    if (k >= 1 && k <= kWaveLevelsPerWorld) waves = levelWaves[k - 1];
}

void WorldSpawner::start() {
    rewardGiven = false;
    reportMissingSpawnPoints();
    // The last equipped slot wins; with none equipped the scene's set stays.
    for (int slot = 0; slot < Player::kEquippableSkins; ++slot)
        if (Player::skinSlot(gameState(*this).record, slot) == Player::kSkinEquipped) enemiesToUse = enemies[slot];
    startWaves();
    gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene();
    gameState(*this).crossSceneValues.score = 0;
}

bool WorldSpawner::attackersRemain() const { return runtime().findWithTag(tag::Enemy) != nullptr; }

void WorldSpawner::onLastWaveCleared() { kv::Log::info("Siguiente escena"); }

void WorldSpawner::completeLevel() {
    if (state != SpawnState::WAVES_COMPLETED) return;
    if (gameState(*this).combat.isEarthDestroyed) return;
    if (rewardGiven) return;
    // A null flag means the world has none to wait for, so only an existing flag that is still
    // false holds the reward back.
    if (const bool* flag = debrisComplete(gameState(*this), traits_.world); flag && !*flag) return;
    int selection = traits_.levelSelection ? gameState(*this).crossSceneValues.*traits_.levelSelection : 0;
    LevelReward::payWorldSpawnerWin(runtime(), traits_.world, gameState(*this).crossSceneValues.escenaActiva, selection);
    // Set before the delay runs out, since the calls made in the meantime would pay again.
    rewardGiven = true;
    invoke("CallE06", kResultScreenDelay, [this] { LoadLevelWonScreen(); });
}

void WorldSpawner::LoadLevelWonScreen() { runtime().loadScene(scene::LevelWon); }
