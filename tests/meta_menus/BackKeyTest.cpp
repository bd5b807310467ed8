// Esc in the page goes back: the topmost open panel closes first, then the screen's BACK;
// the main menu has nowhere to go back to.
#include "MenuFixture.h"
#include "scenes/BackKey.h"

namespace {

class BackKeyTest : public MenuTest {};

// One press performs one step back and returns true when it found something to do. The frame after
// it lets the change of scene take effect before the active scene is read.
TEST_F(BackKeyTest, ClosesTheTopmostPanelFirstThenLeavesTheHub) {
    rt.prefs().setInt("primeraVez", 1);
    load(1);
    ASSERT_TRUE(press("AccountButton"));
    ASSERT_TRUE(shown("panelLoginPF"));
    EXPECT_TRUE(BackKey::press(rt));
    frames(1);
    EXPECT_FALSE(shown("panelLoginPF"));
    EXPECT_EQ(rt.activeScene(), 1) << "the panel closed, the hub stays";
    EXPECT_TRUE(BackKey::press(rt));
    frames(1);
    EXPECT_EQ(rt.activeScene(), 44) << "the hub's BACK leads to the main menu";
}

// The name panel is opened from the account panel and lies over it, so a single press must close
// the upper one and leave the lower one open.
TEST_F(BackKeyTest, APanelOverAnotherClosesBeforeIt) {
    rt.prefs().setInt("primeraVez", 1);
    load(1);
    ASSERT_TRUE(press("AccountButton"));
    ASSERT_TRUE(press("ChangeNameButton"));
    ASSERT_TRUE(shown("namePanel"));
    EXPECT_TRUE(BackKey::press(rt));
    frames(1);
    EXPECT_FALSE(shown("namePanel"));
    EXPECT_TRUE(shown("panelLoginPF"));
}

TEST_F(BackKeyTest, TheMainMenuClosesItsCreditsAndOtherwiseStays) {
    load(44);
    ASSERT_TRUE(press("CreditsButton"));
    frames(1);
    ASSERT_TRUE(shown("CloseCreditsButton"));
    EXPECT_TRUE(BackKey::press(rt));
    frames(1);
    EXPECT_FALSE(shown("CloseCreditsButton"));
    // With the credits closed the press reports false. It must neither change the scene nor, as
    // the last check shows, ask the application to quit.
    EXPECT_FALSE(BackKey::press(rt)) << "nothing to go back to";
    frames(1);
    EXPECT_EQ(rt.activeScene(), 44);
    EXPECT_FALSE(kv::AppExit::requested());
}

}  // namespace
