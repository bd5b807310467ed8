/*
 * Drives the achievements screen from one table: rows() ties each statistic to its tier state,
 * thresholds, pictures and buttons, and check() and claim() reach them through member pointers.
 * start() handles the tutorial's achievement once, then leaves a routine repeating check(). The
 * stored tier state links the two sides: check() marks a tier as waiting, claim() accepts only a
 * waiting tier and moves the state on, and pay() then shows and reports the points.
 */
#include "meta/Achievements.h"
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "online/BackendManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "online/LayoutWidgets.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"

namespace {
using A = Achievements;

// Full opacity marks the achievement as reached; a reference that yields no object is skipped.
void unlock(const kv::Ref<kv::Object>& picture) {
    if (kv::Object* o = picture.get()) o->alpha = 1;
}
}  // namespace

// The Claim methods in the header pick their row by index, 0 to 5, so moving a row here without
// them would send a button's claim to another achievement.
const std::array<A::Row, A::kAchievements>& A::rows() {
    static const std::array<Row, kAchievements> all = {{
        {"ASTEROIDS DESTROYED", &ProgressRecord::asteroidesDestruidos, &ProgressRecord::asteroidesDestruidosA, &ProgressSaver::Save_asteroidesDestruidosA,
         {100, 1000, 10000, 100000, 1000000}, &A::asteroidesDestruidosA, &A::asteroidsDestroyedTiers,
         &A::ClaimAsteroidsDestroyedTier},
        {"SHIELDS RAISED", &ProgressRecord::escudosUsados, &ProgressRecord::escudosUsadosA, &ProgressSaver::Save_escudosUsadosA,
         {10, 50, 250, 1250, 5000}, &A::escudosUsadosA, &A::shieldsUsedTiers, &A::ClaimShieldsUsedTier},
        {"CANNON SHOTS", &ProgressRecord::hexaCannonDisparado, &ProgressRecord::hexacannonDisparadoA, &ProgressSaver::Save_hexacannonDisparadoA,
         {10, 50, 250, 1250, 5000}, &A::hexacannonDisparadoA, &A::cannonShotsTiers,
         &A::ClaimCannonShotsTier},
        {"HEXABOMBS USED", &ProgressRecord::hexabombsUsadas, &ProgressRecord::hexabombsUsadasA, &ProgressSaver::Save_hexabombsUsadasA,
         {10, 30, 90, 270, 810}, &A::hexabombsUsadasA, &A::hexaBombsUsedTiers, &A::ClaimHexaBombsUsedTier},
        {"REPAIRS MADE", &ProgressRecord::reparacionesRealizadas, &ProgressRecord::reparacionesRealizadasA,
         &ProgressSaver::Save_reparacionesRealizadasA, {10, 30, 90, 270, 810}, &A::reparacionesRealizadasA,
         &A::repairsTiers, &A::ClaimRepairsTier},
        {"HEXA CORES SPENT", &ProgressRecord::hexaInsertados, &ProgressRecord::hexacoresInsertadosA, &ProgressSaver::Save_hexacoresInsertadosA,
         {4, 8, 16, 32, 64}, &A::hexacoresInsertadosA, &A::hexaCoresInsertedTiers, &A::ClaimHexaCoresInsertedTier},
    }};
    return all;
}

void A::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    checkTutorial();
    startRoutine(CheckRoutine());
}

kv::Routine A::CheckRoutine() {
    for (;;) {
        // Runs before the first wait, so the screen need not stay unfilled for kCheckSeconds.
        // claim() does not call check() itself, so the next tier's button can appear up to that
        // long after a claim.
        check();
        co_await kv::wait(kCheckSeconds);
    }
}

void A::checkTutorial() {
    // 1 is earned and unclaimed, 2 is claimed. Both light the picture, but only 1 shows the
    // button.
    if (gameState(*this).record.tutorialCompletadoA != 1 && gameState(*this).record.tutorialCompletadoA != 2) return;
    unlock(tutorialCompletadoA);
    kv::setActive(tutorialButton, gameState(*this).record.tutorialCompletadoA == 1);
}

void A::check() {
    for (const Row& row : rows()) check(row);
}

// Thresholds have to rise along the row, because the first one not met ends the pass. With 1500
// asteroids destroyed and state 0, tier 0 is lit and the state becomes 1; tier 1 is lit too, but
// its button needs state 2 or 3 and stays as it was until tier 0 is claimed.
void A::check(const Row& row) {
    ProgressRecord& record = gameState(*this).record;
    int& state = record.*row.state;
    for (int k = 0; k < kTiers; ++k) {
        if (record.*row.statistic < row.thresholds[k]) return;
        unlock((this->*row.pictures)[k]);
        // The tier before is claimed, and this one is new or still waiting (saved at the claim).
        if (state == 2 * k || state == 2 * k + 1) {
            state = 2 * k + 1;
            kv::setActive((this->*row.buttons)[k], true);
        }
    }
}

void A::claim(const Row& row, int k) {
    // Only the tier that is reached and waiting can be claimed: never one ahead of its turn, never twice.
    ProgressRecord& record = gameState(*this).record;
    int& state = record.*row.state;
    // The range tests come first because k indexes the thresholds in the last one.
    if (k < 0 || k >= kTiers || state != 2 * k + 1 || record.*row.statistic < row.thresholds[k]) {
        SoundEffectPlayer::play(fx_, "ner");
        return;
    }
    SoundEffectPlayer::play(fx_, "buttonFX");
    // Moves on before the save and the upload in pay(), so both come after the tier counts as
    // claimed. Claiming tier 1 takes the state from 3 to 4, which is the value check() looks for
    // to offer tier 2.
    state = 2 * k + 2;
    row.save(runtime());
    kv::setActive((this->*row.buttons)[k], false);
    pay(kRewards[k]);
}

void A::ClaimTutorialTier(int k) {
    // There is a single tier, so any k but 0 is refused like a claim that is not waiting.
    if (k != 0 || gameState(*this).record.tutorialCompletadoA != 1) {
        SoundEffectPlayer::play(fx_, "ner");
        return;
    }
    SoundEffectPlayer::play(fx_, "buttonFX");
    gameState(*this).record.tutorialCompletadoA = 2;
    ProgressSaver::Save_tutorialCompletadoA(runtime());
    kv::setActive(tutorialButton, false);
    pay(kTutorialReward);
}

void A::pay(int reward) {
    // Assigned, not added: it holds this claim's points alone, and is set before ReportScore() is
    // called with nothing but the runtime.
    gameState(*this).crossSceneValues.score = reward;
    kv::setActive(panelReward, true);
    LayoutWidgets::set(scoreAmount, "+ " + std::to_string(reward));
    // Signed in: these points and any waiting ones go to the leaderboard now,
    // and the record with its new tier state to the cloud. Otherwise they wait.
    if (BackendManager::ReportScore(runtime())) {
        SoundEffectPlayer::play(fx_, "notif");
        BackendManager::UploadRecord(runtime());
    }
    // The effect starts each time it is shown.
    if (kv::Object* o = rewardStarParticles.get()) {
        // The object may still be active from an earlier claim, and switching it on alone would
        // then not count as a new showing.
        o->setActive(false);
        o->setActive(true);
        if (auto* stars = o->get<kv::ParticleSystem>()) stars->play();
    }
}

void A::BackButton() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    runtime().loadScene(scene::Hub);
}
