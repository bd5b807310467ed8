// The hub's smaller pieces: the how-to-play pop-up, the HexaCannon panel's
// way to the shop and the account and leaderboard panels of a player who is
// not signed in.
#include "MenuFixture.h"
#include "platform/render/Animator.h"

namespace {

class HubPanels : public MenuTest {
protected:
    HubPanels() {
        rt.prefs().setInt("primeraVez", 1);
        load(1);
    }
    kv::Animator& popup() { return *obj("canvasInfo").findChild("Panel")->get<kv::Animator>(); }
};

TEST_F(HubPanels, InfoPopUpSettlesThenGoesAwayOnGotIt) {
    ASSERT_TRUE(press("InfoButton"));
    EXPECT_TRUE(shown("canvasInfo"));
    seconds(1.4);
    EXPECT_FALSE(popup().getBool("IsIdleInfo"));
    seconds(0.1);
    EXPECT_TRUE(popup().getBool("IsIdleInfo"));
    EXPECT_EQ(popup().currentState(), "Idle");
    ASSERT_TRUE(press("GotItInfo"));
    EXPECT_TRUE(popup().getBool("IsGotIt"));
    seconds(1.45);
    EXPECT_TRUE(shown("canvasInfo"));
    seconds(0.1);
    EXPECT_FALSE(shown("canvasInfo"));
}

TEST_F(HubPanels, InfoPopUpOpensAgainFromItsEntrance) {
    press("InfoButton");
    seconds(1.6);
    press("GotItInfo");
    seconds(1.0);
    // Opened again before the last closing has hidden it: the old closing must not hide it.
    ASSERT_TRUE(press("InfoButton"));
    EXPECT_FALSE(popup().getBool("IsGotIt"));
    EXPECT_EQ(popup().currentState(), "Enter");
    seconds(1.0);
    EXPECT_TRUE(shown("canvasInfo"));
    EXPECT_GT(popup().alpha(), 0.9f);
}

TEST_F(HubPanels, HexaCannonPanelSendsThePlayerToTheShopsCannonTab) {
    ASSERT_TRUE(press("HexaCannonButton"));
    EXPECT_TRUE(shown("VideoHexaPanel"));
    seconds(2.0);
    ASSERT_TRUE(press("GoToShop"));
    EXPECT_TRUE(game().crossSceneValues.llamasteShop);
    frames(1);
    EXPECT_EQ(rt.activeScene(), kWorldMap);
}

TEST_F(HubPanels, SignedOutLeaderboardAsksForTheAccountPanel) {
    ASSERT_TRUE(press("LeaderboardButton"));
    EXPECT_TRUE(shown("panelLoginPF"));
    EXPECT_FALSE(shown("leaderboardPanel"));
    EXPECT_EQ(played("ner"), 1);
    ASSERT_TRUE(press("CloseLoginButton"));
    ASSERT_TRUE(press("AccountButton"));
    EXPECT_TRUE(shown("panelLoginPF"));
    EXPECT_FALSE(press("abrirPanelDeleteButton")) << "deleting needs a signed-in player";
}

TEST_F(HubPanels, BackAndAchievementsLeaveTheHub) {
    EXPECT_FALSE(press("AchievementsButton")) << "no achievements screen in this build of the test";
    ASSERT_TRUE(press("BackButton"));
    frames(1);
    EXPECT_EQ(rt.activeScene(), 44);
}

}  // namespace
