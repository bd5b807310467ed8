/*
 * Checks what winning a level pays, by setting the player's level, calling one of LevelReward's
 * payment functions and comparing the record, the cross-scene values and the store with expected
 * rows. The level held beforehand decides the outcome: a matching row above it is a first clear
 * and raises it, otherwise a replay amount is paid. Ordinary wins, boss ends and the tutorial have
 * separate entry points, with different replay amounts for the first two. Other tests cover a
 * store that refuses writes, the top of the integer range, and a running Moon scene where payment
 * waits for the diamond spawner.
 */
#include <array>
#include <ostream>
#include "content/BossTable.h"
#include "LevelFixture.h"
#include "content/ProgressionTable.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "level/WorldTraits.h"
#include "level/MoonDebrisSpawner.h"
#include "level/LevelReward.h"
#include "level/MoonWave01Spawner.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "state/ProgressSaver.h"

namespace {

using LevelCompletionTest = LevelTest;

// platinum and hexa are the amounts gained, not totals. Equal levels before and after mark a
// replay or a win with no matching row.
struct WinCase {
    World world;
    int scene;
    int selection;
    int levelBefore;
    int levelAfter;
    int platinum;
    int hexa;
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing row, so it has to
// stay in the same namespace as WinCase.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << "world " << worldIndex(c.world) << " scene " << c.scene << " selection " << c.selection << " level " << c.levelBefore;
}

class WorldWinTest : public LevelTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WorldWinTest, PaysTheFirstMatchingRowAboveTheCurrentLevel) {
    const auto& c = GetParam();
    game().record.level = c.levelBefore;
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    LevelPayment paid = LevelReward::payWorldSpawnerWin(rt, c.world, c.scene, c.selection);
    EXPECT_EQ(game().record.level, c.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, c.platinum);
    EXPECT_EQ(game().record.hexa - hexaBefore, c.hexa);
    EXPECT_EQ(game().crossSceneValues.PLGanado, c.platinum);
    EXPECT_EQ(game().crossSceneValues.HXGanado, c.hexa);
    EXPECT_EQ(paid.firstClear, c.levelAfter != c.levelBefore);
    EXPECT_EQ(rt.prefs().getInt("platino"), game().record.platino);
    // Setting record.level above does not touch the store, so the key exists only if the payment
    // saved it. A replay must leave the level unsaved.
    EXPECT_EQ(rt.prefs().hasKey("level"), paid.firstClear);
    if (paid.firstClear) {
        EXPECT_EQ(rt.prefs().getInt("level"), c.levelAfter);
    }
    // The hexa key follows the same rule: it is written when the row pays some and stays absent
    // otherwise.
    EXPECT_EQ(rt.prefs().hasKey("hexa"), c.hexa > 0);
}

// On Mars the level reached is 30 plus the selection, so selection 5 leads to 35. Coming from 31,
// the player gets that row's 2100 and nothing for the levels skipped. With selection 0 no row
// matches, and the replay amount of 100 is paid.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorldWinTest,
    ::testing::Values(WinCase{World::Mars, 38, 3, 32, 33, 1900, 0},      // first clear
                      WinCase{World::Mars, 38, 3, 40, 40, 100, 0},       // replay
                      WinCase{World::Mars, 38, 5, 31, 35, 2100, 0},      // skipping 32-34
                      WinCase{World::Mars, 38, 0, 30, 30, 100, 0},       // no row for the selection
                      WinCase{World::Earth, 10, 0, 2, 3, 500, 0},
                      WinCase{World::Earth, 21, 0, 13, 14, 1600, 0},
                      WinCase{World::Earth, 22, 0, 14, 15, 2000, 1},     // boss-scene row
                      WinCase{World::Moon, 23, 0, 15, 16, 1000, 0},
                      WinCase{World::Moon, 36, 0, 28, 29, 2300, 0},
                      WinCase{World::Moon, 37, 0, 29, 30, 3000, 1},
                      WinCase{World::Callisto, 41, 14, 58, 59, 3700, 0},
                      WinCase{World::Kepler186f, 45, 1, 60, 61, 3100, 0},
                      WinCase{World::Gliese581d, 48, 14, 88, 89, 5100, 0},
                      WinCase{World::Gliese581d, 49, 0, 89, 90, 7000, 1},
                      WinCase{World::Gliese581d, 49, 0, 90, 90, 100, 0}));

TEST_F(LevelCompletionTest, EarthLevelTwoFirstClearEarnsTheTutorialAchievementEvenWhenClaimed) {
    game().record.level = 1;
    // Here 2 is the claimed state and 1 the earned one, so the first clear moves the value back
    // from 2 to 1. The second win starts at level 2, counts as a replay and keeps the 2.
    game().record.tutorialCompletadoA = 2;
    LevelReward::payWorldSpawnerWin(rt, World::Earth, 9, 0);
    EXPECT_EQ(game().record.level, 2);
    EXPECT_EQ(game().record.tutorialCompletadoA, 1);
    EXPECT_EQ(rt.prefs().getInt("tutorialCompletadoA"), 1);

    game().record.tutorialCompletadoA = 2;
    LevelReward::payWorldSpawnerWin(rt, World::Earth, 9, 0);  // a replay leaves it alone
    EXPECT_EQ(game().record.tutorialCompletadoA, 2);
}

// A payment the disk refuses is not half made: nothing of it stays, in memory or on disk, and
// the same win pays the first clear once the disk takes writes again.
TEST_F(LevelCompletionTest, APaymentThatCannotBeStoredPaysNothingAndCanBeWonAgain) {
    auto owned = std::make_unique<kv::MemoryPreferenceStore>();
    // The reference is taken before ownership moves to the runtime. Moving the unique_ptr does not
    // move the store itself, so the test can go on switching its failures.
    kv::MemoryPreferenceStore& disk = *owned;
    rt.setPrefs(std::move(owned));
    game().record.level = 1;
    // Saves a known level and balance while writes still work, so the checks after the failure
    // compare the disk with real values and not with missing keys.
    ProgressSaver::Save_level(rt);
    ProgressSaver::Save_platino(rt);
    const int platino = game().record.platino;

    disk.setFailWrites(true);
    LevelPayment paid = LevelReward::payWorldSpawnerWin(rt, World::Earth, 9, 0);
    EXPECT_FALSE(paid.firstClear);
    EXPECT_EQ(paid.platinum, 0);
    EXPECT_EQ(game().crossSceneValues.PLGanado, 0);
    EXPECT_EQ(game().record.level, 1);
    EXPECT_EQ(game().record.platino, platino);
    EXPECT_EQ(game().record.tutorialCompletadoA, 0);
    EXPECT_EQ(disk.getInt("level"), 1);
    EXPECT_EQ(disk.getInt("platino"), platino);

    disk.setFailWrites(false);
    // This pays the first clear only because the failed attempt put the level in memory back to 1;
    // left at 2, the same win would be a replay.
    paid = LevelReward::payWorldSpawnerWin(rt, World::Earth, 9, 0);
    EXPECT_TRUE(paid.firstClear);
    EXPECT_EQ(disk.getInt("level"), 2);
    EXPECT_EQ(disk.getInt("platino"), platino + paid.platinum);
}

// payBossEnd gets the world alone and takes the scene from crossSceneValues, so escenaActiva must
// be set before the call.
struct BossCase {
    World world;
    int escenaActiva;
    int levelBefore;
    int levelAfter;
    int platinum;
    int hexa;
};
void PrintTo(const BossCase& c, std::ostream* os) {
    *os << "world " << worldIndex(c.world) << " escenaActiva " << c.escenaActiva << " level " << c.levelBefore;
}

class BossEndTest : public LevelTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossEndTest, PaysTheBossRowOnceThenTheBossReplay) {
    const auto& c = GetParam();
    game().record.level = c.levelBefore;
    game().crossSceneValues.escenaActiva = c.escenaActiva;
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    LevelReward::payBossEnd(rt, c.world);
    EXPECT_EQ(game().record.level, c.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, c.platinum);
    EXPECT_EQ(game().record.hexa - hexaBefore, c.hexa);
    EXPECT_EQ(game().crossSceneValues.PLGanado, c.platinum);
    EXPECT_EQ(game().crossSceneValues.HXGanado, c.hexa);
    // The default of -1 tells a key that was not written from a stored zero.
    EXPECT_EQ(rt.prefs().getInt("hexa", -1), c.hexa > 0 ? game().record.hexa : -1);
}

// The same boss rows give 2 hexa here but 1 through payWorldSpawnerWin, and a replay pays 500
// instead of 100. In the last row scene 38 is not Mars's boss scene, so the level stays at 44
// although 45 is the next one.
INSTANTIATE_TEST_SUITE_P(Bosses, BossEndTest,
                         ::testing::Values(BossCase{World::Gliese581d, 49, 89, 90, 7000, 2},
                                           BossCase{World::Gliese581d, 49, 90, 90, 500, 0},
                                           BossCase{World::Earth, 22, 14, 15, 2000, 2},
                                           BossCase{World::Mars, 39, 44, 45, 4000, 2},
                                           BossCase{World::Mars, 38, 44, 44, 500, 0}));  // not the boss scene

TEST_F(LevelCompletionTest, FirstClearPlatinumOfEveryLevel) {
    // One row per world in enum order, one column per level. The last column is the boss, and the
    // first entry is the tutorial.
    constexpr std::array<std::array<int, kLevelsPerWorld>, kWorldCount> kPlatinum{{
        {2000, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 2000},
        {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 3000},
        {1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 3000, 4000},
        {2400, 2500, 2600, 2700, 2800, 2900, 3000, 3100, 3200, 3300, 3400, 3500, 3600, 3700, 5000},
        {3100, 3200, 3300, 3400, 3500, 3600, 3700, 3800, 3900, 4000, 4100, 4200, 4300, 4400, 6000},
        {3800, 3900, 4000, 4100, 4200, 4300, 4400, 4500, 4600, 4700, 4800, 4900, 5000, 5100, 7000},
    }};
    constexpr std::array<int, kWorldCount> kFirstScene{8, 23, 38, 41, 45, 48};
    for (int w = 0; w < kWorldCount; ++w) {
        World world = static_cast<World>(w);
        for (int k = 1; k <= kLevelsPerWorld; ++k) {
            // One below the level about to be won, so each win is a first clear and does not
            // depend on the previous round having paid.
            game().record.level = progressValue(world, k) - 1;
            LevelPayment paid;
            if (k == kLevelsPerWorld) {
                game().crossSceneValues.escenaActiva = scene::bossOf(world);
                paid = LevelReward::payBossEnd(rt, world);
            } else if (w == 0 && k == 1) {
                game().crossSceneValues.escenaActiva = kFirstScene[0];
                paid = LevelReward::payTutorial(rt);
            } else {
                // The first two worlds have a scene for each level and use selection 0; the others
                // share one scene and tell levels apart by selection. Moon level 3 is scene 23 + 3
                // - 1 = 25, while Mars level 3 is scene 38 with selection 3.
                bool ownScene = w <= 1;
                paid = LevelReward::payWorldSpawnerWin(rt, world, ownScene ? kFirstScene[w] + k - 1 : kFirstScene[w],
                                                       ownScene ? 0 : k);
            }
            EXPECT_EQ(paid.platinum, kPlatinum[w][k - 1]) << "world " << w << " level " << k;
            EXPECT_EQ(game().record.level, 15 * w + k) << "world " << w << " level " << k;
        }
    }
}

TEST_F(LevelCompletionTest, RewardsStopAtTheTopOfTheRange) {
    game().record.level = 90;
    // This is 47 below the largest 32-bit signed integer, so even a replay's 100 would overflow.
    // The balance must stop at the maximum instead of wrapping to a negative number.
    game().record.platino = 2147483600;
    LevelReward::payWorldSpawnerWin(rt, World::Earth, 10, 0);
    EXPECT_EQ(game().record.platino, 2147483647);
}

struct MoonCase {
    bool planetDestroyed;  // before the diamond spawner's last wave is cleared
    bool paid;
};

class MoonCompletionTest : public LevelTest, public ::testing::WithParamInterface<MoonCase> {};

// The world spawner has finished while a diamond still flies: the level waits
// for the diamond spawner's flag, and a planet lost meanwhile pays nothing.
TEST_P(MoonCompletionTest, LevelWaitsForTheDiamondSpawner) {
    MoonWave01Spawner* world = nullptr;
    enterScene(23, [&](kv::Runtime& r) {
        world = &r.create("WaveSpawner").add<MoonWave01Spawner>();
        // A wave of zero enemies lets the world spawner finish by itself, which leaves the diamond
        // as the one thing holding the level open.
        world->waves = {{"none", 0, 1}};
        world->spawnPoints = {{5, 0, 0}};
        world->enemiesToUse = {templates::FixtureAttacker};
        for (auto& set : world->enemies) set = {templates::FixtureAttacker};
        auto& debris = r.create("DiamondSpawner").add<MoonDebrisSpawner>();
        debris.waves = {{"one diamond", 1, 1}};
        debris.spawnPoints = {{0, 9, 0}};
        debris.enemies = {templates::FixtureDiamond};
    });
    game().record.level = 15;
    int platinoBefore = game().record.platino;
    ASSERT_TRUE(runUntil([&] { return world->state == SpawnState::WAVES_COMPLETED; }, 8));
    ASSERT_EQ(spawnsOf("Diamond"), 1u);
    // Ten seconds with the diamond still in flight show that finishing the world waves does not
    // pay by itself.
    seconds(10);
    EXPECT_FALSE(world->rewardGiven);
    EXPECT_EQ(game().record.platino, platinoBefore);

    // Set before the diamond goes, so the loss is already in place when the debris spawner finds
    // its last wave cleared.
    game().combat.isEarthDestroyed = GetParam().planetDestroyed;
    removeAll("Diamond");
    bool rewarded = runUntil([&] { return world->rewardGiven; }, 3);
    EXPECT_EQ(rewarded, GetParam().paid);
    // With the planet lost, the debris flag itself stays false, and that is what holds back the
    // reward.
    EXPECT_EQ(*debrisComplete(game(), World::Moon), GetParam().paid);
    // Noted before the wait below, so the result screen's delay is measured from the reward. Two
    // frames of slack allow for the steps in which time advances.
    double rewardedAt = now();
    seconds(3);
    if (GetParam().paid) {
        EXPECT_EQ(game().record.level, 16);
        EXPECT_EQ(game().record.platino, platinoBefore + 1000) << "paid once";
        EXPECT_NEAR(firstSceneLoadAt(scene::LevelWon) - rewardedAt, WorldSpawner::kResultScreenDelay, 2 * kFrame);
    } else {
        EXPECT_EQ(game().record.level, 15);
        EXPECT_EQ(game().record.platino, platinoBefore);
        // A negative time means that the scene was not loaded.
        EXPECT_LT(firstSceneLoadAt(scene::LevelWon), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Planet, MoonCompletionTest, ::testing::Values(MoonCase{false, true}, MoonCase{true, false}));

}  // namespace
