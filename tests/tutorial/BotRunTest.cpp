// The tutorial played by the autoplay bot from the command line, as a person
// would start it.
#include <gtest/gtest.h>
#include "bosses/BotRun.h"

namespace {

TEST(BotRunTest, TheBotFinishesTheTutorialFromAFreshStore) {
    BotRun r = BotRun::play("--scene 8 --seconds 300");
    ASSERT_FALSE(r.state.is_discarded()) << r.out;
    EXPECT_EQ(r.state["level"], 1);
    EXPECT_EQ(r.state["platino"], 7000);
    EXPECT_EQ(r.state["tutorialCompletadoA"], 1);
    EXPECT_GT(r.sceneAt(6), 249) << "after the last text";
    EXPECT_LT(r.sceneAt(7), 0);
}

}  // namespace
