// Boss 2 fought by the autoplay bot from the command line, with the upgrades a
// player who has come through the Moon's levels could have bought.
#include <gtest/gtest.h>
#include "BotRun.h"

namespace {

// From the world map, as a player comes: through the Moon's level select to its boss.
TEST(Boss2BotRunTest, TheBotBeatsTheStationBeforeItsRamWithTheShopsUpgrades) {
    BotRun r = BotRun::play("--scene 2 --seconds 150 --set level=29 --set satelite=5 --set shieldLvl=5 --set hexabombs=10");
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_GT(r.sceneAt(37), 0) << "the level select offers the boss";
    EXPECT_EQ(r.state["level"], 30);
    EXPECT_EQ(r.state["Controlador.PLGanado"], 3000);
    EXPECT_EQ(r.state["Boss2.bossAlive"], false);
    EXPECT_EQ(r.state["EPlanetScript.isEarthDestroyed"], false);
    EXPECT_GT(r.sceneAt(6) - r.sceneAt(37), 20) << "the station takes a fight";
    EXPECT_LT(r.sceneAt(7), 0);
}

TEST(Boss2BotRunTest, LeftAloneThePlanetFallsToTheDiamonds) {
    BotRun r = BotRun::play("--scene 37 --seconds 40 --set level=29", false);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["EPlanetScript.isEarthDestroyed"], true);
    EXPECT_EQ(r.state["Boss2.bossAlive"], true);
    EXPECT_EQ(r.state["level"], 29);
    EXPECT_GT(r.sceneAt(7), 0) << "the level is lost";
    EXPECT_LT(r.sceneAt(6), 0);
}

}  // namespace
