// Boss 3 fought by the autoplay bot from the command line, as a person would
// start it, with the upgrades the shop sells.
#include <gtest/gtest.h>
#include "BotRun.h"

namespace {

TEST(Boss3BotRunTest, TheBotBeatsTheBlockWithTheShopsUpgrades) {
    BotRun r = BotRun::play("--scene 39 --seconds 300 --set level=44 --set satelite=10 --set shieldLvl=10 --set user=1 "
                            "--set hexaCannonLvl=10 --set hexabombs=10");
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["level"], 45);
    EXPECT_EQ(r.state["Controlador.PLGanado"], 4000);
    EXPECT_EQ(r.state["Boss3.bossAlive"], false);
    EXPECT_GT(r.sceneAt(6), 30) << "the block takes a fight";
    EXPECT_LT(r.sceneAt(7), 0);
}

}  // namespace
