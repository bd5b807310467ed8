// Boss 1 fought by the autoplay bot from the command line, as a person would
// start it.
#include <gtest/gtest.h>
#include "BotRun.h"

namespace {

TEST(BotRunTest, TheBotBeatsBossOneFromLevelFourteenWithTheStartingStock) {
    BotRun r = BotRun::play("--scene 22 --seconds 150 --set level=14");
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["level"], 15);
    EXPECT_EQ(r.state["hexa"], 1 + 2);
    EXPECT_EQ(r.state["Controlador.PLGanado"], 2000);
    EXPECT_EQ(r.state["Boss1.bossAlive"], false);
    EXPECT_GT(r.sceneAt(6), 20) << "the saucer takes a fight";
    EXPECT_LT(r.sceneAt(7), 0);
}

}  // namespace
