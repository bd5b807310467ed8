// The achievements screen: tiers lit as the statistics reach them, claims in
// order only, the points reported when signed in or left waiting otherwise,
// the tutorial's tier, and the way in from the hub and back.
#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "content/SceneId.h"
#include "meta/Achievements.h"
#include "online/OfflineBackendClient.h"
#include "online/BackendManager.h"
#include "platform/RuntimeFixture.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementsScene.h"
#include "scenes/MenuScenes.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

namespace {

using A = Achievements;

// Signed in; keeps the leaderboard reports and counts the uploads.
struct SignedInBackend : OfflineBackendClient {
    std::vector<int> reported;
    int uploads = 0;
    bool isSignedIn() const override { return true; }
    // Calls `ok` before returning, so the caller's success handling has run by the time the call
    // ends and a test need not wait for it.
    void updateStatistic(const std::string&, int value, Done ok, Failure) override {
        reported.push_back(value);
        ok();
    }
    void updateUserData(const UserData& d, Done ok, Failure) override {
        // Only an update that carries the record, under "Datos", counts as an upload; other user
        // data succeeds uncounted.
        if (d.count("Datos")) ++uploads;
        ok();
    }
};

// Starts each test with a new game and the menu and achievements scenes registered. The helpers
// seed the record, open the screen and turn a row of it into a short string to compare. Bases are
// destroyed in reverse order, so the FreshGameState part outlives the RuntimeTest part.
class AchievementsTest : protected FreshGameState, public RuntimeTest {
protected:
    AchievementsTest() {
        newGame(rt);
        MenuScenes::registerAll(rt);
        AchievementsScene::registerScene(rt);
    }
    ~AchievementsTest() override = default;

    // The record as stored, so the screen's own load keeps it.
    void store(int& field, int value) {
        field = value;
        // The key to save is found by comparing addresses, so `field` must be a member of this
        // game's record; any other int would be set but not stored.
        for (auto& f : Player::fields())
            if (&f.value(game().record) == &field) f.save(rt);
    }
    void open() {
        rt.loadSceneNow(scene::Achievements);
        frames(1);
    }
    // A missing part records a failure and gives the screen's own object instead, so the test can
    // go on to its other checks. That fallback needs the screen to be open.
    kv::Object& part(const std::string& row, const std::string& name) {
        kv::Object* r = rt.findByName(row);
        kv::Object* o = r ? r->findChild(name) : nullptr;
        if (!o) ADD_FAILURE() << "no " << row << "/" << name;
        return o ? *o : *rt.findByName("Achievements");
    }
    // One character per tier, lowest first: '#' where the medal's alpha is exactly 1, '.'
    // otherwise. Two lit medals read "##...".
    std::string lit(const std::string& row) {
        std::string s;
        for (int k = 1; k <= A::kTiers; ++k) s += part(row, "Medalla" + std::to_string(k)).alpha == 1 ? '#' : '.';
        return s;
    }
    std::string claimable(const std::string& row) {
        std::string s;
        for (int k = 1; k <= A::kTiers; ++k) s += part(row, "Reclamar" + std::to_string(k)).activeSelf() ? 'C' : '.';
        return s;
    }
    // `tier` counts from 0 but the buttons are named from 1, so tier 0 presses Reclamar1. A button
    // hidden by itself or by a parent is not pressed and gives false; a frame runs in either case.
    bool press(const std::string& row, int tier) {
        kv::Object& b = part(row, "Reclamar" + std::to_string(tier + 1));
        bool pressed = b.activeInHierarchy() && b.get<kv::Button>()->press();
        frames(1);
        return pressed;
    }
    // Shown or hidden.
    kv::Object& named(const std::string& name) {
        // Objects awaiting removal are skipped, so a name shared with one on its way out gives the
        // one that stays.
        for (auto& o : rt.objects())
            if (o->name == name && !o->removalRequested()) return *o;
        ADD_FAILURE() << "no object " << name;
        return *rt.objects().front();
    }
    std::string rewardText() { return named("scoreCantidad").get<kv::Text>()->text; }
    A& screen() { return *rt.findByName("Achievements")->get<A>(); }
    int played(const std::string& effect) const {
        int n = 0;
        // Counts everything the trace holds under this name, not just what the last action played.
        for (auto& e : kv::Trace::get().ofKind("sfx"))
            if (e.str("name") == effect) ++n;
        return n;
    }
};

// The claim state counts in twos: with k tiers claimed it is 2k, and 2k + 1 once the next tier is
// offered. Opening the screen may make that last step. At 1000 asteroids a stored 2 becomes 3 and
// the second tier can be claimed; at 999 that tier is not reached and the state stays 2.
TEST_F(AchievementsTest, ReachedTiersLightUpAndOnlyTheNextUnclaimedOneCanBeClaimed) {
    struct Case {
        const char* row;
        int ProgressRecord::*statistic;
        int ProgressRecord::*state;
        int value, stored;
        const char* lit;
        const char* claimable;
        int stateAfter;
    } cases[] = {
        {"Logro1", &ProgressRecord::asteroidesDestruidos, &ProgressRecord::asteroidesDestruidosA, 1000, 0, "##...", "C....", 1},
        {"Logro1", &ProgressRecord::asteroidesDestruidos, &ProgressRecord::asteroidesDestruidosA, 1000, 2, "##...", ".C...", 3},
        {"Logro1", &ProgressRecord::asteroidesDestruidos, &ProgressRecord::asteroidesDestruidosA, 999, 2, "#....", ".....", 2},
        {"Logro6", &ProgressRecord::hexaInsertados, &ProgressRecord::hexacoresInsertadosA, 3, 0, ".....", ".....", 0},
        {"Logro6", &ProgressRecord::hexaInsertados, &ProgressRecord::hexacoresInsertadosA, 4, 0, "#....", "C....", 1},
        {"Logro4", &ProgressRecord::hexabombsUsadas, &ProgressRecord::hexabombsUsadasA, 810, 10, "#####", ".....", 10},
        // Left with a tier unclaimed: it is offered again on the next visit.
        {"Logro2", &ProgressRecord::escudosUsados, &ProgressRecord::escudosUsadosA, 300, 5, "###..", "..C..", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.value));
        // A new game for each case, so that no statistic or claim state carries over from the one
        // before.
        newGame(rt);
        store(game().record.*c.statistic, c.value);
        store(game().record.*c.state, c.stored);
        open();
        EXPECT_EQ(lit(c.row), c.lit);
        EXPECT_EQ(claimable(c.row), c.claimable);
        EXPECT_EQ(game().record.*c.state, c.stateAfter);
    }
}

// Every tier of every achievement: not reached one short of its threshold,
// claimable at it, and paying 2000, 4000, 6000, 8000 or 10000 points.
TEST_F(AchievementsTest, EveryTierOpensAtItsThresholdAndPaysItsPoints) {
    struct Row {
        const char* row;
        int ProgressRecord::*statistic;
        int ProgressRecord::*state;
        std::array<int, 5> thresholds;
    };
    const Row rows[] = {
        {"Logro1", &ProgressRecord::asteroidesDestruidos, &ProgressRecord::asteroidesDestruidosA, {100, 1000, 10000, 100000, 1000000}},
        {"Logro2", &ProgressRecord::escudosUsados, &ProgressRecord::escudosUsadosA, {10, 50, 250, 1250, 5000}},
        {"Logro3", &ProgressRecord::hexaCannonDisparado, &ProgressRecord::hexacannonDisparadoA, {10, 50, 250, 1250, 5000}},
        {"Logro4", &ProgressRecord::hexabombsUsadas, &ProgressRecord::hexabombsUsadasA, {10, 30, 90, 270, 810}},
        {"Logro5", &ProgressRecord::reparacionesRealizadas, &ProgressRecord::reparacionesRealizadasA, {10, 30, 90, 270, 810}},
        {"Logro6", &ProgressRecord::hexaInsertados, &ProgressRecord::hexacoresInsertadosA, {4, 8, 16, 32, 64}},
    };
    const char* const rewards[] = {"+ 2000", "+ 4000", "+ 6000", "+ 8000", "+ 10000"};
    for (const Row& r : rows) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(std::string(r.row) + " tier " + std::to_string(k + 1));
            std::string none = ".....", next = none;
            // Only tier k's button is expected, since the tiers before it are already claimed: k =
            // 2 gives "..C..".
            next[static_cast<std::size_t>(k)] = 'C';
            // Both sides of the boundary are tried: 99 and 100 for the first tier of Logro1.
            for (int value : {r.thresholds[k] - 1, r.thresholds[k]}) {
                newGame(rt);
                store(game().record.*r.statistic, value);
                store(game().record.*r.state, 2 * k);  // the tiers before it claimed
                open();
                const bool reached = value == r.thresholds[k];
                EXPECT_EQ(claimable(r.row), reached ? next : none) << "at " << value;
                if (!reached) continue;
                ASSERT_TRUE(press(r.row, k));
                EXPECT_EQ(rewardText(), rewards[k]);
            }
        }
    }
}

TEST_F(AchievementsTest, TiersAreClaimedInOrderAndTheNextShowsWithinACheck) {
    store(game().record.asteroidesDestruidos, 1000);
    open();
    // Tier 1 is reached, but tier 0 comes first.
    screen().ClaimAsteroidsDestroyedTier(1);
    // Still 1, the state that opening the screen gave by offering tier 0. The claim out of order
    // plays "ner", pays nothing and shows no panel.
    EXPECT_EQ(game().record.asteroidesDestruidosA, 1);
    EXPECT_EQ(played("ner"), 1);
    EXPECT_EQ(game().record.score, 0);
    EXPECT_FALSE(named("panelReward").activeSelf());

    ASSERT_TRUE(press("Logro1", 0));
    EXPECT_EQ(game().record.asteroidesDestruidosA, 2);
    // Read from the store as well, to show that the claim was saved and not just changed in
    // memory.
    EXPECT_EQ(rt.prefs().getInt("asteroidesDestruidosA"), 2);
    EXPECT_TRUE(named("panelReward").activeSelf());
    EXPECT_EQ(rewardText(), "+ 2000");
    // 1000 asteroids also reach the second tier, yet it is not offered at once: the state rests at
    // 2 until the screen's next check.
    EXPECT_EQ(claimable("Logro1"), ".....");
    screen().ClaimAsteroidsDestroyedTier(0);  // a second claim of the same tier
    EXPECT_EQ(game().record.asteroidesDestruidosA, 2);

    // Enough time for that check, which offers the second tier and moves the state from 2 to 3.
    seconds(A::kCheckSeconds);
    EXPECT_EQ(claimable("Logro1"), ".C...");
    EXPECT_EQ(game().record.asteroidesDestruidosA, 3);
    ASSERT_TRUE(press("Logro1", 1));
    EXPECT_EQ(rewardText(), "+ 4000");
    EXPECT_EQ(game().record.asteroidesDestruidosA, 4);
}

// Signed out, every claim's points wait under "score", added to those already
// waiting (none is lost before the next report).
TEST_F(AchievementsTest, SignedOutThePointsWaitUnderScore) {
    store(game().record.score, 500);
    store(game().record.asteroidesDestruidos, 1000);
    // State 1 alone makes the tutorial's tier claimable; no statistic is set for it.
    store(game().record.tutorialCompletadoA, 1);
    open();
    EXPECT_TRUE(part("LogroTutorial", "Reclamar1").activeSelf());
    ASSERT_TRUE(press("LogroTutorial", 0));
    EXPECT_EQ(rewardText(), "+ 1000");
    EXPECT_EQ(game().record.tutorialCompletadoA, 2);
    ASSERT_TRUE(press("Logro1", 0));
    // The 500 already waiting, 1000 for the tutorial and 2000 for the first asteroid tier make
    // 3500, in the record and in the store.
    EXPECT_EQ(game().record.score, 500 + 1000 + 2000);
    EXPECT_EQ(rt.prefs().getInt("score"), 3500);
    // This score is a separate value from the record's, and signed-out claims leave it at 0.
    EXPECT_EQ(game().crossSceneValues.score, 0);
    EXPECT_EQ(played("notif"), 0);
}

TEST_F(AchievementsTest, SignedInTheClaimAndTheWaitingPointsAreReportedAndTheRecordUploaded) {
    // The test keeps its own pointer to the client, to read what it recorded after the claim.
    auto backend = std::make_shared<SignedInBackend>();
    BackendManager::useClient(rt, backend);
    store(game().record.score, 500);
    store(game().record.hexabombsUsadas, 810);
    // State 9 is 2 * 4 + 1: four tiers claimed and the fifth on offer, so one press ends the row
    // at 10.
    store(game().record.hexabombsUsadasA, 9);
    open();
    ASSERT_TRUE(press("Logro4", 4));
    EXPECT_EQ(game().record.hexabombsUsadasA, 10);
    // Comparing the whole list demands a single report holding both amounts, 10500; two separate
    // reports would fail.
    EXPECT_EQ(backend->reported, std::vector<int>{10000 + 500});
    // The waiting points are cleared from record and store once reported, or the next report would
    // count the same 500 again.
    EXPECT_EQ(game().record.score, 0);
    EXPECT_EQ(rt.prefs().getInt("score"), 0);
    EXPECT_EQ(backend->uploads, 1);
    EXPECT_GE(played("notif"), 1);
    // A further check must offer nothing, as no tier follows the fifth.
    seconds(A::kCheckSeconds);
    EXPECT_EQ(lit("Logro4"), "#####");
    EXPECT_EQ(claimable("Logro4"), ".....");
}

TEST_F(AchievementsTest, TheHubOpensTheScreenAndBackReturnsToTheHub) {
    rt.loadSceneNow(scene::Hub);
    frames(1);
    auto* button = rt.findByName("AchievementsButton")->get<kv::Button>();
    ASSERT_TRUE(button->press());
    // The frames let the scene change requested by the button take place before the active scene
    // is read.
    frames(2);
    EXPECT_EQ(rt.activeScene(), scene::Achievements);
    ASSERT_TRUE(rt.findByName("BackButton")->get<kv::Button>()->press());
    frames(2);
    EXPECT_EQ(rt.activeScene(), scene::Hub);
}

}  // namespace
