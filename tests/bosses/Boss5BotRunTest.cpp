// Boss 5 fought by the autoplay bot from the command line, as a person would
// start it, with the upgrades the shop sells, and left alone.
#include <gtest/gtest.h>
#include "BotRun.h"

namespace {

TEST(Boss5BotRunTest, TheBotBeatsTheGunshipFromTheWorldMapWithTheShopsUpgrades) {
    BotRun r = BotRun::play("--scene 2 --seconds 200 --set level=74 --set satelite=10 --set shieldLvl=10 --set user=1 "
                            "--set hexaCannonLvl=10 --set hexabombs=10");
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_GT(r.sceneAt(46), 0) << "through Kepler-186f's level select";
    EXPECT_EQ(r.state["level"], 75);
    EXPECT_EQ(r.state["Controlador.PLGanado"], 6000);
    EXPECT_EQ(r.state["Boss5.boss5Alive"], false);
    EXPECT_GT(r.sceneAt(6) - r.sceneAt(46), 40) << "the gunship takes a fight, gatlings and all";
    EXPECT_LT(r.sceneAt(7), 0);
}

TEST(Boss5BotRunTest, LeftAloneThePlanetFalls) {
    BotRun r = BotRun::play("--scene 46 --seconds 300 --set level=74", false);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_GT(r.sceneAt(7), 0);
    EXPECT_LT(r.sceneAt(6), 0);
    EXPECT_EQ(r.state["level"], 74);
    EXPECT_EQ(r.state["Boss5.boss5Alive"], true);
}

}  // namespace
