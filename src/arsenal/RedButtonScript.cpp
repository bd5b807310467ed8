/*
 * Raises shields from the stock, locks the button while one is up, and serves the pause, retry and
 * map buttons. SpawnShield() starts the lock by setting shieldUsed and shieldTimer; update()
 * counts the timer down and releases the button. The lock is shared through crossSceneValues: when
 * an EMP breaks the shield, ShieldScript clears escudosHabilitados and rewrites shieldTimer, and
 * the countdown here goes on from the new value.
 */
#include "arsenal/RedButtonScript.h"
#include <string>
#include "arsenal/ArsenalTables.h"
#include "content/SceneId.h"
#include "enemies/HitConvention.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"

void RedButtonScript::awake() {
    if (auto t = ArsenalTables::shieldTime(gameState(*this).record.shieldLvl)) idleDuration = *t;
}

void RedButtonScript::start() {
    soundEffects = SoundEffectPlayer::Take(runtime());
    shieldUsed = false;
    // Lifts a lock that an EMP may have left in the shared state. shieldTimer needs no reset,
    // since SpawnShield() and the EMP break both set it when they lock.
    gameState(*this).crossSceneValues.escudosHabilitados = true;
}

void RedButtonScript::setButtonInteractable(bool on) {
    if (kv::Button* b = redButton.get()) b->interactable = on;
}

void RedButtonScript::update() {
    if (kv::Text* t = shieldsText.get()) t->text = std::to_string(gameState(*this).record.escudos);
    if (gameState(*this).crossSceneValues.escudosHabilitados && !shieldUsed) return;
    setButtonInteractable(false);
    gameState(*this).crossSceneValues.shieldTimer -= static_cast<float>(time().deltaTime);
    if (gameState(*this).crossSceneValues.shieldTimer <= 0) {
        setButtonInteractable(true);
        gameState(*this).crossSceneValues.escudosHabilitados = true;
        shieldUsed = false;
        kv::Log::info("redbutton es true");
    }
}

void RedButtonScript::SpawnShield() {
    const bool tutorial = ArsenalTables::inTutorial(runtime());
    // Outside the tutorial a shield costs one from the stock; in the tutorial it is free and is
    // raised even at a stock of 0.
    const bool paid = !tutorial && gameState(*this).record.escudos > 0;
    if (!paid && !(tutorial && gameState(*this).record.escudos >= 0)) return;
    shieldUsed = true;
    // With an idleDuration of 3.5 s the button unlocks after 4 s, while the shield object is
    // removed after 4.5 s.
    gameState(*this).crossSceneValues.shieldTimer = idleDuration + kUnlockAfterIdle;
    setButtonInteractable(false);
    raiseShield();
    if (paid) {
        ArsenalTables::spendOne(runtime(), "escudos", "escudosUsados");
    }
}

void RedButtonScript::raiseShield() {
    shieldSoundRoutine = startRoutine(endOfShieldSound());
    SoundEffectPlayer::play(soundEffects, "sa");
    if (kv::Object* at = shield.get())
        HitConvention::SpawnFor(runtime(), shieldTemplate, at->position(), at->rotation(), idleDuration + kRemoveAfterIdle);
}

kv::Routine RedButtonScript::endOfShieldSound() {
    co_await kv::wait(idleDuration + kUnlockAfterIdle);
    // A shield an EMP broke has no end-of-time sound.
    if (gameState(*this).crossSceneValues.seRecibioEMPenEscudoVivo) {
        // Cleared as it is read, so one break silences one end sound.
        gameState(*this).crossSceneValues.seRecibioEMPenEscudoVivo = false;
        co_return;
    }
    SoundEffectPlayer::play(soundEffects, "sd");
}

void RedButtonScript::CallPause() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    runtime().setTimeScale(kPausedTimeScale);
    gameState(*this).crossSceneValues.juegoPausado = true;
}

void RedButtonScript::UnCallPause() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    runtime().setTimeScale(1);
    gameState(*this).crossSceneValues.juegoPausado = false;
}

void RedButtonScript::CallMenu() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    // start() restores neither the time scale nor the pause flag, so both are put back before the
    // scene changes.
    runtime().setTimeScale(1);
    gameState(*this).crossSceneValues.juegoPausado = false;
    GoToWorldMap();
}

void RedButtonScript::CallRetry() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    runtime().setTimeScale(1);
    gameState(*this).crossSceneValues.juegoPausado = false;
    runtime().loadScene(runtime().activeScene());
}

void RedButtonScript::GoToWorldMap() { runtime().loadScene(scene::WorldMap); }
