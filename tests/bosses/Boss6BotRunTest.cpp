// Boss 6 fought by the autoplay bot from the command line, as a person would
// start it, with the upgrades the shop sells (in its level and from the world
// map, past the closing page of the story), and left alone.
#include <gtest/gtest.h>
#include "BotRun.h"

namespace {

const char* const kShopUpgrades =
    " --set satelite=10 --set shieldLvl=10 --set user=1 --set hexaCannonLvl=10 --set hexabombs=10";

TEST(Boss6BotRunTest, TheBotBeatsTheWarshipWithTheShopsUpgradesAndReadsTheEnd) {
    BotRun r = BotRun::play(std::string("--scene 49 --seconds 300 --set level=89") + kShopUpgrades);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["level"], 90);
    EXPECT_EQ(r.state["Controlador.PLGanado"], 7000);
    EXPECT_EQ(r.state["Boss6.boss6Alive"], false);
    EXPECT_GT(r.sceneAt(6), 30) << "the warship takes a fight";
    EXPECT_GT(r.sceneAt(2), r.sceneAt(6)) << "past the closing page, back on the map";
    EXPECT_LT(r.sceneAt(7), 0);
}

TEST(Boss6BotRunTest, FromTheWorldMapTheBotFindsTheLastLevelAndWinsIt) {
    BotRun r = BotRun::play(std::string("--scene 2 --seconds 300 --set level=89") + kShopUpgrades);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_GT(r.sceneAt(50), 0) << "Gliese 581d's level select";
    EXPECT_GT(r.sceneAt(49), r.sceneAt(50));
    EXPECT_GT(r.sceneAt(6), r.sceneAt(49));
    EXPECT_EQ(r.state["level"], 90);
    EXPECT_EQ(r.state["Controlador.finaleDue"], false);
}

TEST(Boss6BotRunTest, LeftAloneThePlanetFalls) {
    BotRun r = BotRun::play("--scene 49 --seconds 300 --set level=89", false);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_GT(r.sceneAt(7), 0);
    EXPECT_LT(r.sceneAt(6), 0);
    EXPECT_EQ(r.state["level"], 89);
    EXPECT_EQ(r.state["Boss6.boss6Alive"], true);
}

}  // namespace
