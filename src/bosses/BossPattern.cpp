/*
 * Runs the shared boss fight steps as static functions that keep no state: the once-only flags
 * belong to the caller and are changed through references, so a caller must pass the same flags
 * every frame.
 */
#include "state/GameState.h"
#include "bosses/BossPattern.h"
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "level/LevelReward.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"

void BossPattern::Intro(kv::Component& owner, SoundEffectPlayer* fx, const kv::Ref<kv::Object>& caption,
                        const std::string& hideCall) {
    if (fx) fx->PlaySoundFX(kAlert);
    kv::setActive(caption, true);
    // The caption is captured by copy because the delayed call runs after this function has
    // returned, when its reference parameter may no longer be valid.
    owner.invoke(hideCall, kIntroSeconds, [caption] { kv::setActive(caption, false); });
}

kv::Routine BossPattern::Arrive(kv::Object& boss, kv::Vec3 firingPosition) {
    boss.runtime().tweens().move(boss, firingPosition, kArrivalSeconds).setEase(kv::Ease::OutCubic);
    co_await kv::wait(kArrivalSeconds);
}

bool BossPattern::DeathOnce(bool healthGone, bool& bossAlive, bool& destructionDone) {
    if (!healthGone) return false;
    // Lowered before the once-only check, so a flag raised again while the health is gone drops at
    // the next call.
    bossAlive = false;
    if (destructionDone) return false;
    destructionDone = true;
    return true;
}

bool BossPattern::LevelEnd(kv::Component& owner, World w, bool bossAlive, bool& rewardGiven) {
    if (bossAlive || gameState(owner).combat.isEarthDestroyed || rewardGiven) return false;
    LevelReward::payBossEnd(owner.runtime(), w);
    rewardGiven = true;
    owner.invoke("Escena06", kResultDelay, [&rt = owner.runtime()] { LoadLevelWonScene(rt); });
    return true;
}

void BossPattern::LoadLevelWonScene(kv::Runtime& rt) { rt.loadScene(scene::LevelWon); }
