/*
 * Picks between the closing page and the usual panel: creation reads and clears a one-time flag to
 * decide which one is active, and the page's button then swaps them.
 */
#include "meta/FinaleScript.h"
#include "audio/SoundEffectPlayer.h"
#include "platform/core/Object.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

void FinaleScript::awake() {
    soundEffects = SoundEffectPlayer::live(runtime());
    // Decided on creation, before the page's typewriter and the panel start.
    showing_ = gameState(*this).crossSceneValues.finaleDue;
    gameState(*this).crossSceneValues.finaleDue = false;
    kv::setActive(page, showing_);
    kv::setActive(panel, !showing_);
}

void FinaleScript::FinaleButton() {
    // Retried because the lookup in awake may have found no player yet.
    if (!soundEffects) soundEffects = SoundEffectPlayer::live(runtime());
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    showing_ = false;
    kv::setActive(page, false);
    kv::setActive(panel, true);
}
