/*
 * Shows the rating prompt when the recorded level is a milestone, and stores the player's answer.
 * Rating and refusing both write 1 to the preferences, which start() reads as a lasting stop,
 * while postponing only sets a flag in the cross-scene state.
 */
#include "online/RateManager.h"
#include <algorithm>
#include "online/GameLinks.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/device/UrlOpener.h"
#include "platform/store/PreferenceStore.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"

void RateManager::awake() {
    auto& prefs = runtime().prefs();
    if (prefs.getInt(kRateOffKey) != 1) prefs.setInt(kRateOffKey, 0);
}

void RateManager::start() {
    // The match is exact: level 8 prompts but 9 does not, so a missed milestone is not made up
    // for.
    const bool milestone = std::find(kMilestones.begin(), kMilestones.end(), gameState(*this).record.level) != kMilestones.end();
    if (milestone && runtime().prefs().getInt(kRateOffKey) != 1 && !gameState(*this).crossSceneValues.rateMostradoUnaVez)
        kv::setActive(canvasRate, true);
}

void RateManager::ButtonRateNow() {
    kv::UrlOpener::get().open(GameLinks::storePage());
    kv::setActive(canvasRate, false);
    runtime().prefs().setInt(kRateOffKey, 1);
}

void RateManager::ButtonLater() {
    gameState(*this).crossSceneValues.rateMostradoUnaVez = true;
    kv::setActive(canvasRate, false);
}

void RateManager::ButtonNoThanks() {
    runtime().prefs().setInt(kRateOffKey, 1);
    kv::setActive(canvasRate, false);
}
