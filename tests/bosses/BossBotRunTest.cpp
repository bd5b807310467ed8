// Every boss fought by the autoplay bot from the command line, as a person
// would start it (in the boss level, or from the world map through the level
// select), with the starting stock or the shop's upgrades; and the boss levels
// left alone, where the planet falls. One row per run.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include "BotRun.h"

namespace {

constexpr int kWorldMap = 2, kLevelWon = 6, kLevelFailed = 7;

const std::string kShopUpgrades =
    " --set satelite=10 --set shieldLvl=10 --set user=1 --set hexaCannonLvl=10 --set hexabombs=10";

struct BossRun {
    const char* name;
    std::string args;
    bool bot;             // false: nobody plays
    int bossScene;
    const char* aliveField;
    int levelAfter;       // `level` at the end
    // A won run: the platinum the boss paid (0: not looked at once the game has
    // moved on), the level select it came through (0: started in the boss level)
    // and how long the fight takes at the least, from the boss level's load.
    int platinum = 0;
    int select = 0;
    double fightsLongerThan = 0;
    bool backOnTheMap = false;  // past the story's closing page, on the world map again
    bool finaleRead = false;    // the closing page is not due any more
    int hexaAfter = -1;         // the HX at the end (-1: not looked at)
};

std::ostream& operator<<(std::ostream& os, const BossRun& r) { return os << r.name; }

const BossRun kRuns[] = {
    {"Boss1WithTheStartingStock", "--scene 22 --seconds 150 --set level=14", true, 22, "Boss1.bossAlive", 15, 2000, 0, 20,
     false, false, 1 + 2},
    // From the world map, as a player comes: through the Moon's level select to its boss.
    {"Boss2FromTheMapBeforeItsRamWithTheUpgrades",
     "--scene 2 --seconds 150 --set level=29 --set satelite=5 --set shieldLvl=5 --set hexabombs=10", true, 37,
     "Boss2.bossAlive", 30, 3000, 5, 20},
    {"Boss2LeftAlone", "--scene 37 --seconds 40 --set level=29", false, 37, "Boss2.bossAlive", 29},
    {"Boss3WithTheUpgrades", "--scene 39 --seconds 300 --set level=44" + kShopUpgrades, true, 39, "Boss3.bossAlive", 45,
     4000, 0, 30},
    {"Boss4WithTheUpgrades", "--scene 42 --seconds 300 --set level=59" + kShopUpgrades, true, 42, "Boss4.boss4Alive", 60,
     5000, 0, 30},
    {"Boss4LeftAlone", "--scene 42 --seconds 300 --set level=59", false, 42, "Boss4.boss4Alive", 59},
    // The gunship takes a fight, gatlings and all.
    {"Boss5FromTheMapWithTheUpgrades", "--scene 2 --seconds 200 --set level=74" + kShopUpgrades, true, 46,
     "Boss5.boss5Alive", 75, 6000, 47, 40},
    {"Boss5LeftAlone", "--scene 46 --seconds 300 --set level=74", false, 46, "Boss5.boss5Alive", 74},
    {"Boss6WithTheUpgradesThenTheEnd", "--scene 49 --seconds 300 --set level=89" + kShopUpgrades, true, 49,
     "Boss6.boss6Alive", 90, 7000, 0, 30, true},
    {"Boss6FromTheMapTheLastLevel", "--scene 2 --seconds 300 --set level=89" + kShopUpgrades, true, 49,
     "Boss6.boss6Alive", 90, 0, 50, 0, false, true},
    {"Boss6LeftAlone", "--scene 49 --seconds 300 --set level=89", false, 49, "Boss6.boss6Alive", 89},
};

class BossBotRunTest : public ::testing::TestWithParam<BossRun> {};

TEST_P(BossBotRunTest, WinsOrLosesAsTheRowSays) {
    const BossRun& c = GetParam();
    BotRun r = BotRun::play(c.args, c.bot);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["level"], c.levelAfter);
    if (!c.bot) {
        EXPECT_GT(r.sceneAt(kLevelFailed), 0) << "the level is lost";
        EXPECT_LT(r.sceneAt(kLevelWon), 0);
        EXPECT_EQ(r.state[c.aliveField], true);
        EXPECT_EQ(r.state["EPlanetScript.isEarthDestroyed"], true);
        return;
    }
    const double bossAt = c.select ? r.sceneAt(c.bossScene) : 0;
    if (c.select) {
        EXPECT_GT(r.sceneAt(c.select), 0) << "through the world's level select";
        EXPECT_GT(r.sceneAt(c.bossScene), r.sceneAt(c.select)) << "the level select offers the boss";
    }
    EXPECT_GT(r.sceneAt(kLevelWon) - bossAt, c.fightsLongerThan) << "the boss takes a fight";
    EXPECT_LT(r.sceneAt(kLevelFailed), 0);
    if (c.platinum) {
        EXPECT_EQ(r.state["Controlador.PLGanado"], c.platinum);
        EXPECT_EQ(r.state[c.aliveField], false);
        EXPECT_EQ(r.state["EPlanetScript.isEarthDestroyed"], false);
    }
    if (c.backOnTheMap) {
        EXPECT_GT(r.sceneAt(kWorldMap), r.sceneAt(kLevelWon)) << "past the closing page, back on the map";
    }
    if (c.finaleRead) {
        EXPECT_EQ(r.state["Controlador.finaleDue"], false);
    }
    if (c.hexaAfter >= 0) {
        EXPECT_EQ(r.state["hexa"], c.hexaAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossBotRunTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The command line's names of the bosses' values: --set writes them and
// --dump-state prints them, with no boss in the scene.
TEST(BossStateFields, SetAndDumpedByTheirNamesWithNoBossAround) {
    BotRun r = BotRun::play("--scene 1 --seconds 1 --set Boss4.boss4Health=5 --set Boss1.bossAlive=false "
                            "--set Controlador.saludBoss2=17",
                            false);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["Boss4.boss4Health"], 5);
    EXPECT_EQ(r.state["Boss1.bossAlive"], false);
    EXPECT_EQ(r.state["Controlador.saludBoss2"], 17);
    // Untouched, they hold what a fresh game starts with.
    EXPECT_EQ(r.state["Boss3.bossHealth"], 700);
    EXPECT_EQ(r.state["Boss6.boss6Health"], 600);
    EXPECT_EQ(r.state["Boss5.boss5Alive"], true);
}

}  // namespace
