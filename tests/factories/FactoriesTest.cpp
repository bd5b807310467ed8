// The factories panel of the world map: countdowns and "Ready!", one batch a
// claim however long it waited, none before its time, the cycle restarting at
// the claim, the reminder and the upload of a claim, and stored claim times
// that cannot be trusted.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include "meta/ClaimTime.h"
#include "meta/FactoriesScript.h"
#include "meta/ShopScript.h"
#include "navigation/NavigationFixture.h"
#include "navigation/WorldMapScript.h"
#include "online/OfflineBackendClient.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/FactoriesPanel.h"

namespace {

using namespace std::chrono_literals;
using F = FactoriesScript;

// Reports a signed-in player and counts the uploads that carry "Datos"; other updates succeed
// uncounted. It calls ok at once, so a claim's upload has finished by the time the press returns.
struct SignedInBackend : OfflineBackendClient {
    int uploads = 0;
    bool isSignedIn() const override { return true; }
    void updateUserData(const UserData& d, Done ok, Failure) override {
        if (d.count("Datos")) ++uploads;
        ok();
    }
};

class FactoriesTest : public NavigationTest {
protected:
    FactoriesTest() {
        addLeadingScenes();
        now = *ClaimTime::parse("2026-03-07 18:05:09");
        // The lambda reads the member on every call, so changing `now` moves the game's clock
        // without registering it again.
        ClaimTime::setClock(rt, [this] { return now; });
        captureTrace();
    }

    // Owns `factorys`, the shields factory last claimed `ago` (negative: ahead of the clock).
    void own(int factorys, std::chrono::seconds shieldsAgo, std::chrono::seconds grenadesAgo = 1s) {
        // In these tests 1 means the shields factory, 2 the grenades factory, 3 both and 0
        // neither. Both claim times are written whatever is owned, so a test can leave an old time
        // behind for a factory the player lacks.
        store(game().record.factorys, factorys);
        rt.prefs().setString(ClaimTime::kShieldsKey, ClaimTime::format(now - shieldsAgo));
        rt.prefs().setString(ClaimTime::kGrenadesKey, ClaimTime::format(now - grenadesAgo));
    }
    // Opens the map again on each call, so a test can change the stored values with own() and then
    // look at the panel afresh.
    void openFactories() {
        open(scene::WorldMap);
        ASSERT_TRUE(press(FactoriesPanel::kOpenButton));
    }
    // The clock and the panel's once-a-second refresh move on together.
    void tick(std::chrono::seconds by = 1s) {
        // The clock moves first, so the refresh that follows sees the new time. Only one refresh
        // period of frames is run however large the step, which makes tick(3h) cheap.
        now += by;
        seconds(F::kRefreshSeconds);
    }
    F& panel() { return *object(FactoriesPanel::kLayer).get<F>(); }

    ClaimTime::Point now;
};

TEST_F(FactoriesTest, TheCountdownReadsTheTimeLeftUntilMoreThanACycleHasPassed) {
    // The time shown is three hours less the time since the claim: 2:59:30 ago leaves 00:00:30. A
    // claim one hour ahead leaves 3 + 1 = 4 hours, and is kept because it lies within a cycle of
    // now.
    struct Case {
        std::chrono::seconds ago;
        const char* shown;
        bool claimable;
    } cases[] = {
        {1s, "02:59:59", false},
        {2h + 59min + 30s, "00:00:30", false},
        {3h - 1s, "00:00:01", false},
        {3h + 1s, "Ready!", true},
        {10h, "Ready!", true},
        {-1h, "04:00:00", false},  // the clock went back an hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        own(1, c.ago);
        openFactories();
        EXPECT_EQ(text("regresivoShields"), c.shown);
        EXPECT_EQ(usable("claimShields"), c.claimable);
        EXPECT_FALSE(shown("NAshields"));
    }
}

TEST_F(FactoriesTest, AtExactlyACycleTheLastSecondStaysOneTickThenTheBatchIsReady) {
    own(1, 3h - 1s);
    openFactories();
    EXPECT_EQ(text("regresivoShields"), "00:00:01");
    // Now exactly three hours have passed. A batch needs more than a cycle, so the display holds
    // at 00:00:01 and does not show 00:00:00 beside a locked button.
    tick();
    EXPECT_EQ(text("regresivoShields"), "00:00:01");
    EXPECT_FALSE(usable("claimShields"));
    tick();
    EXPECT_EQ(text("regresivoShields"), "Ready!");
    EXPECT_TRUE(usable("claimShields"));
}

TEST_F(FactoriesTest, AClaimYieldsOneBatchHoweverLongItWaitedAndTheNextComesACycleAfterTheClaim) {
    auto backend = std::make_shared<SignedInBackend>();
    BackendManager::useClient(rt, backend);
    // Both batches are overdue. The shields have waited long enough for three whole cycles, yet
    // the claim below must add one batch of 3.
    own(3, 10h, 3h + 5s);
    openFactories();
    const int shields = game().record.escudos, bombs = game().record.hexabombs;

    ASSERT_TRUE(press("claimShields"));
    EXPECT_EQ(game().record.escudos, shields + 3);
    EXPECT_EQ(rt.prefs().getInt("escudos"), shields + 3);
    // The new cycle counts from the claim, not from the end of the old one. Ten hours ago plus one
    // cycle would be seven hours ago, and the factory would be ready again at once.
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), ClaimTime::format(now));
    EXPECT_EQ(text("regresivoShields"), "03:00:00");
    EXPECT_FALSE(press("claimShields"));
    ASSERT_TRUE(press("claimgrenades"));
    EXPECT_EQ(game().record.hexabombs, bombs + 1);
    // Claiming the grenades must leave the shields as the first claim left them.
    EXPECT_EQ(game().record.escudos, shields + 3);
    EXPECT_EQ(backend->uploads, 2);

    // Each claim asks for its reminder a cycle later, on the game's channel.
    auto sent = kv::Trace::get().ofKind("reminder");
    // The trace may hold reminder requests of other kinds, so just the "send" ones are collected,
    // in the order of the claims.
    std::vector<std::string> texts;
    for (auto& e : sent)
        if (e.str("request") == "send") {
            EXPECT_EQ(e.str("channel"), "channel_id");
            EXPECT_EQ(e.str("title"), "Hey Gunner!");
            EXPECT_EQ(e.fields.at("seconds").get<long long>(), 3 * 3600);
            texts.push_back(e.str("text"));
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"The Shields Factory is ready to be collected",
                                               "The HexaBombs Factory is ready to be collected"}));

    // One second of the cycle is left here; the next tick brings the total to 3h + 1s, past the
    // limit.
    tick(3h - 1s);
    EXPECT_FALSE(usable("claimShields"));
    tick(2s);
    EXPECT_TRUE(usable("claimShields"));
}

TEST_F(FactoriesTest, AClaimASecondEarlyTakesNothing) {
    own(1, 3h - 1s);
    openFactories();
    const int shields = game().record.escudos;
    // ClaimShields has to check the time itself. A refusal plays "ner", keeps the stored claim
    // time so the countdown does not start over, and asks for no reminder.
    panel().ClaimShields();  // as a press that got past the button would
    EXPECT_EQ(game().record.escudos, shields);
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), ClaimTime::format(now - (3h - 1s)));
    EXPECT_EQ(effectsPlayed("ner"), 1);
    EXPECT_TRUE(kv::Trace::get().ofKind("reminder").empty());
}

TEST_F(FactoriesTest, OnlyTheOwnedFactoryCountsDownAndCanBeClaimed) {
    // The shields time is long overdue, but ownership comes before time: the panel shows dashes
    // and a direct ClaimShields call adds nothing.
    own(2, 10h, 10h);
    openFactories();
    EXPECT_EQ(text("regresivoShields"), "--:--:--") << "a factory not owned has no batch coming";
    EXPECT_TRUE(shown("NAshields"));
    EXPECT_FALSE(usable("claimShields"));
    EXPECT_EQ(text("regresivoGrenades"), "Ready!");
    EXPECT_FALSE(shown("NAgrenades"));
    const int shields = game().record.escudos;
    panel().ClaimShields();
    EXPECT_EQ(game().record.escudos, shields);

    own(0, 10h, 10h);
    openFactories();
    EXPECT_TRUE(shown("NAshields"));
    EXPECT_TRUE(shown("NAgrenades"));
    EXPECT_EQ(text("regresivoGrenades"), "--:--:--");
    EXPECT_FALSE(usable("claimShields"));
    EXPECT_FALSE(usable("claimgrenades"));
}

// A time that cannot be read, or lies further ahead than a cycle, starts a
// fresh cycle now: no batch for nothing, and no factory locked for years.
TEST_F(FactoriesTest, AnUntrustworthyClaimTimeStartsAFreshCycle) {
    // The second entry is a real date in another layout, while the third has the right layout but
    // names a day that does not exist, so matching the pattern is not enough.
    const char* unreadable[] = {"", "07/03/2026 18:05:09", "2026-02-30 10:00:00", "yesterday"};
    for (const char* stored : unreadable) {
        SCOPED_TRACE(stored);
        own(1, 10h);
        rt.prefs().setString(ClaimTime::kShieldsKey, stored);
        openFactories();
        EXPECT_EQ(text("regresivoShields"), "03:00:00");
        EXPECT_FALSE(usable("claimShields"));
        // Opening the panel writes the fresh start back to the store, so the new cycle goes on
        // from there and does not begin again at each opening.
        EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), ClaimTime::format(now));
    }
    own(1, -(24h * 365 * 5));  // five years ahead
    openFactories();
    EXPECT_EQ(text("regresivoShields"), "03:00:00");
    EXPECT_EQ(rt.prefs().getString(ClaimTime::kShieldsKey), ClaimTime::format(now));
    // Had the far-off time been kept, the factory would still be locked here.
    tick(3h + 1s);
    EXPECT_EQ(text("regresivoShields"), "Ready!");
}

TEST_F(FactoriesTest, AFactoryBoughtSinceThePanelWasLastOpenedCountsFromThePurchase) {
    own(0, 10h, 10h);
    // Exactly the price, so the purchase below goes through with nothing to spare.
    store(game().record.hexa, ShopScript::kFactoryHX.amount);
    openFactories();
    ASSERT_TRUE(press(FactoriesPanel::kCloseButton));
    // An hour passes between the first opening and the purchase. A cycle counted from that opening
    // would read 02:00:00 at the end, and the ten-hour-old stored times would read "Ready!".
    tick(1h);
    ASSERT_TRUE(press("EntrarShopButton"));
    // Waits out the shop's transition, with a small margin, before using it; leaving the shop
    // needs the same wait.
    seconds(WorldMapScript::kShopSeconds + 0.1);
    object("canvasShop").get<ShopScript>()->BuySFactoryHX();
    ASSERT_EQ(game().record.factorys, 1);
    ASSERT_TRUE(press("SalirShopButton"));
    seconds(WorldMapScript::kShopSeconds + 0.1);
    ASSERT_TRUE(press(FactoriesPanel::kOpenButton));
    EXPECT_EQ(text("regresivoShields"), "03:00:00");
    EXPECT_FALSE(usable("claimShields"));
}

TEST_F(FactoriesTest, ClosingThePanelStopsItsRefresh) {
    own(1, 3h - 1s);
    openFactories();
    ASSERT_TRUE(press(FactoriesPanel::kCloseButton));
    EXPECT_FALSE(shown(FactoriesPanel::kLayer));
    // Ten seconds take the claim past its cycle, so a panel still refreshing would show "Ready!".
    // The old text proves that it stopped.
    tick(10s);
    EXPECT_EQ(text("regresivoShields"), "00:00:01");
}

}  // namespace

// --clock-offset: a headless run claims a batch three hours on without waiting.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "support/RunKorvalis.h"

TEST(ClockOffset, AHeadlessRunThreeHoursOnClaimsTheBatch) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("korvalis-clock-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    const fs::path input = dir / "claim.txt";
    // The script opens the panel at half a second and tries the claim at one second, inside the
    // two-second run. The temporary stream closes at the end of this statement, so the text is on
    // disk before the game reads it.
    std::ofstream(input) << "0.5 press EntrarFactorysButton\n1 press claimShields\n";
    // Both runs share the data directory, so the second one finds the claim time stored by the
    // first.
    const std::string common = "--headless --scene 2 --seconds 2 --dump-state --set factorys=1 --input " +
                               input.string() + " --data-dir " + (dir / "data").string();
    // The first visit starts the cycle; the batch is not ready.
    KorvalisRun first = runKorvalis(common);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    // The count is still 5, so the press claimed nothing. The comma in the pattern keeps 5 from
    // matching a longer number such as 50.
    EXPECT_NE(first.out.find("\"escudos\":5,"), std::string::npos) << first.out;
    // 10860 seconds is three hours and one minute, which clears the cycle with room to spare. One
    // batch then takes the count from 5 to 8.
    KorvalisRun later = runKorvalis(common + " --clock-offset 10860");
    ASSERT_EQ(later.exitCode, 0) << later.out;
    EXPECT_NE(later.out.find("\"escudos\":8,"), std::string::npos) << later.out;
    EXPECT_NE(runKorvalis("--headless --seconds 1 --clock-offset 3h").out.find("--clock-offset: not a whole number"),
              std::string::npos);
    fs::remove_all(dir);
}
