#pragma once
// The achievements screen: six lifetime statistics, five tiers each, and the
// tutorial's one. A tier reached lights its picture; its claim button shows
// once the tier before it has been claimed, so the tiers of an achievement
// are claimed in order. A claim pays leaderboard points: reported at once
// when signed in, otherwise added to the points waiting under "score".
//
// Tier state of an achievement (its progress field): 0 nothing reached,
// 2k + 1 tier k reached and not claimed, 2k + 2 tier k claimed.
#include <array>
#include "platform/core/Component.h"
#include "state/ProgressRecord.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;
namespace kv {
class Object;
}

class Achievements : public kv::Component {
public:
    static constexpr int kTiers = 5;
    static constexpr int kAchievements = 6;
    static constexpr std::array<int, kTiers> kRewards{2000, 4000, 6000, 8000, 10000};  // leaderboard points
    static constexpr int kTutorialReward = 1000;
    static constexpr double kCheckSeconds = 5;

    using Tiers = std::array<kv::Ref<kv::Object>, kTiers>;

    // What one achievement counts, where its state is kept, and its tiers.
    struct Row {
        const char* title;
        int ProgressRecord::*statistic;
        int ProgressRecord::*state;
        void (*save)(kv::Runtime&);
        std::array<int, kTiers> thresholds;
        Tiers Achievements::*pictures;
        Tiers Achievements::*buttons;
        void (Achievements::*claim)(int);
    };
    // In the order they are checked.
    static const std::array<Row, kAchievements>& rows();

    // Tier pictures (groups, opacity 1 when unlocked) and claim buttons, one per tier.
    Tiers asteroidesDestruidosA, escudosUsadosA, hexacannonDisparadoA, hexabombsUsadasA, reparacionesRealizadasA,
        hexacoresInsertadosA;
    Tiers asteroidsDestroyedTiers, shieldsUsedTiers, cannonShotsTiers, hexaBombsUsedTiers,
        repairsTiers, hexaCoresInsertedTiers;
    kv::Ref<kv::Object> tutorialCompletadoA, tutorialButton;
    kv::Ref<kv::Object> panelReward, scoreAmount, rewardStarParticles;

    void start() override;

    void ClaimAsteroidsDestroyedTier(int k) { claim(rows()[0], k); }
    void ClaimShieldsUsedTier(int k) { claim(rows()[1], k); }
    void ClaimCannonShotsTier(int k) { claim(rows()[2], k); }
    void ClaimHexaBombsUsedTier(int k) { claim(rows()[3], k); }
    void ClaimRepairsTier(int k) { claim(rows()[4], k); }
    void ClaimHexaCoresInsertedTier(int k) { claim(rows()[5], k); }
    void ClaimTutorialTier(int k = 0);
    void BackButton();

    // One pass over the six achievements: pictures lit, the next claim shown.
    void check();

private:
    void checkTutorial();
    void check(const Row& row);
    void claim(const Row& row, int k);
    // The steps every claim shares, once the state has moved on.
    void pay(int reward);
    kv::Routine CheckRoutine();

    kv::Ref<SoundEffectPlayer> fx_;
};
