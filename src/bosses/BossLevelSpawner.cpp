/*
 * Announces and spawns a boss when the scene starts, and offers the level-end check that
 * subclasses run each frame.
 */
#include "bosses/BossLevelSpawner.h"
#include "audio/SoundEffectPlayer.h"
#include "bosses/BossBase.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

void BossLevelSpawner::start() {
    // Taken first because the intro below plays its alert through this player.
    soundEffects = SoundEffectPlayer::Take(runtime());
    rewardGiven = false;
    gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene();
    BossPattern::Intro(*this, soundEffects.get(), openingCaption, "TextoInicialDestroy");
    runtime().spawn(bossTemplate(), object().position(), object().rotation());
}

void BossLevelSpawner::RemoveCaption() { kv::setActive(openingCaption, false); }

void BossLevelSpawner::LoadLevelWonScene() { BossPattern::LoadLevelWonScene(runtime()); }

void BossLevelSpawner::endBoss() {
    // rewardGiven goes in by reference and is set on payment, so repeated calls pay once.
    BossPattern::LevelEnd(*this, boss_.world, BossBase::aliveInGame(runtime(), boss_.number), rewardGiven);
}
