// The world and boss tables against what the game registers: every world has
// its level data file, its level scenes, its level select and its boss, and
// every boss its scene parts. A row added without them fails here, naming
// the world or boss and what it lacks.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "bosses/BossTraits.h"
#include "content/BossTable.h"
#include "level/LevelData.h"
#include "platform/core/Runtime.h"
#include "scenes/BossScenes.h"
#include "scenes/SceneCatalogue.h"

namespace {

std::string nameOf(const WorldDef& w) {
    return "world " + std::to_string(worldIndex(w.world) + 1) + " (" + (w.title ? w.title : "untitled") + ")";
}

class WorldTableTest : public ::testing::Test {
protected:
    WorldTableTest() {
        registerTemplates(game);
        registerScenes(game);
    }
    kv::Runtime game;
};

}  // namespace

TEST_F(WorldTableTest, EveryWorldHasItsDataFileScenesLevelSelectAndBoss) {
    EXPECT_EQ(kWorldCount, 6);
    for (const WorldDef& w : kWorldTable) {
        const std::string file = LevelData::pathFor(w.world, LevelData::directory());
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << nameOf(w) << ": no level data file " << file;
        for (int k = LevelData::firstLevel(w.world); k <= 14; ++k)
            EXPECT_TRUE(game.hasScene(LevelData::sceneOfLevel(w.world, k)))
                << nameOf(w) << ": level " << k << " has no scene (scene " << LevelData::sceneOfLevel(w.world, k) << ")";
        EXPECT_TRUE(game.hasScene(w.levelSelect)) << nameOf(w) << ": no level select (scene " << w.levelSelect << ")";
        const BossDef& boss = bossOfWorld(w.world);
        EXPECT_EQ(boss.world, w.world) << nameOf(w) << ": no boss in the boss table";
        EXPECT_TRUE(game.hasScene(boss.scene)) << nameOf(w) << ": its boss level (scene " << boss.scene << ") is not registered";
    }
}

TEST_F(WorldTableTest, EveryBossHasItsSceneParts) {
    EXPECT_EQ(kBossCount, 6);
    for (const BossDef& b : kBossTable) {
        const BossSceneParts* parts = BossScenes::partsOf(b.number);
        ASSERT_NE(parts, nullptr) << "boss " << b.number << ": no scene parts";
        EXPECT_TRUE(parts->healthBar && *parts->healthBar) << "boss " << b.number << ": no health bar name";
        EXPECT_NE(parts->addBoss, nullptr) << "boss " << b.number << ": nothing adds the boss to its level";
    }
}

// Each world's numbers as the game has always had them: level scenes, boss
// level, level select, and what a first boss win pays.
TEST(WorldTableRows, ScenesAndPaymentsOfEachWorld) {
    struct Row {
        World world;
        int levelOneScene, bossScene, select, bossPlatinum;
    };
    const Row rows[] = {
        {World::Earth, 8, 22, 4, 2000},      {World::Moon, 23, 37, 5, 3000},     {World::Mars, 38, 39, 40, 4000},
        {World::Callisto, 41, 42, 43, 5000}, {World::Kepler186f, 45, 46, 47, 6000}, {World::Gliese581d, 48, 49, 50, 7000},
    };
    for (const Row& r : rows) {
        const WorldDef& w = worldDef(r.world);
        EXPECT_EQ(w.firstLevelScene > 0 ? w.firstLevelScene : w.sharedLevelScene, r.levelOneScene) << w.title;
        EXPECT_EQ(scene::bossOf(r.world), r.bossScene) << w.title;
        EXPECT_EQ(w.levelSelect, r.select) << w.title;
        EXPECT_EQ(bossOfWorld(r.world).payment, r.bossPlatinum) << w.title;
    }
    EXPECT_TRUE(scene::isBoss(39));
    EXPECT_FALSE(scene::isBoss(38));
}

// A boss number with no row stops the game with its number, never borrowing another boss's rules.
TEST(BossTableRows, ABossWithNoRowStopsTheGame) {
    const int pastTheLast = kBossCount + 1;
    EXPECT_EQ(findBoss(pastTheLast), nullptr);
    EXPECT_EQ(findBoss(0), nullptr);
    EXPECT_DEATH(bossTraits(pastTheLast), "no boss " + std::to_string(pastTheLast) + " in the boss table");
}
