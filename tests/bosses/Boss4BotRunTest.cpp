// Boss 4 fought by the autoplay bot from the command line, as a person would
// start it, with the upgrades the shop sells, and left alone.
#include <gtest/gtest.h>
#include "BotRun.h"

namespace {

TEST(Boss4BotRunTest, TheBotBeatsTheBatteryWithTheShopsUpgrades) {
    BotRun r = BotRun::play("--scene 42 --seconds 300 --set level=59 --set satelite=10 --set shieldLvl=10 --set user=1 "
                            "--set hexaCannonLvl=10 --set hexabombs=10");
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["level"], 60);
    EXPECT_EQ(r.state["Controlador.PLGanado"], 5000);
    EXPECT_EQ(r.state["Boss4.boss4Alive"], false);
    EXPECT_GT(r.sceneAt(6), 30) << "the battery takes a fight";
    EXPECT_LT(r.sceneAt(7), 0);
}

TEST(Boss4BotRunTest, LeftAloneThePlanetFalls) {
    BotRun r = BotRun::play("--scene 42 --seconds 300 --set level=59", false);
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_GT(r.sceneAt(7), 0);
    EXPECT_LT(r.sceneAt(6), 0);
    EXPECT_EQ(r.state["level"], 59);
    EXPECT_EQ(r.state["Boss4.boss4Alive"], true);
}

}  // namespace
