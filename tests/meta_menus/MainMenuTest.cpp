// The main menu: the title's flicker, start's fade to the hub, exit, and the
// debug panel's readout and adjust buttons.
#include <climits>
#include "MenuFixture.h"
#include "meta/MenuScript.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPicture.h"

namespace {

class MainMenu : public MenuTest {
protected:
    MainMenu() { load(44); }
    // The menu of a game that offers the developer's tools (--dev, or a debug build).
    void reloadWithDeveloperTools() {
        // Must come before the load: the menu decides whether to create the debug button while it
        // is being built.
        MenuScript::offerDeveloperTools(rt, true);
        load(44);
    }
    MenuScript& menu() { return get<MenuScript>("MenuScript"); }
    // Reads the number as the player sees it, from the "Value" text inside the field's row, so it
    // can differ from the record until the panel refreshes.
    std::string debugValue(const std::string& field) {
        kv::Object& row = obj(field + "Row");
        return row.findChild("Value")->get<kv::Text>()->text;
    }
};

// The opacity is either full or somewhere from 99/255 to 168/255, about 0.39 to 0.66. The small
// margin absorbs float rounding at both ends.
TEST_F(MainMenu, TitleFlickersBetweenWhiteAndDimmedOpacities) {
    int dimmed = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        for (const char* part : {"LogoEmblem", "TitleBackground"}) {
            float a = get<kv::UiPicture>(part).color.a;
            if (a < 1) {
                ++dimmed;
                EXPECT_GE(a, 99 / 255.f - 1e-6f);
                EXPECT_LE(a, 168 / 255.f + 1e-6f);
            }
        }
        float t = get<kv::Text>("LogoTitle").color.a;
        EXPECT_TRUE(t == 1 || (t >= 99 / 255.f - 1e-6f && t <= 168 / 255.f + 1e-6f)) << t;
    }
    // Without this the test would also pass on a title that stays white, since the range checks
    // above run only for dimmed frames.
    EXPECT_GT(dimmed, 0);
}

TEST_F(MainMenu, StartFadesToBlackThenLoadsTheHub) {
    ASSERT_TRUE(press("StartButton"));
    auto& fade = get<kv::Animator>("FadeToBlack");
    EXPECT_TRUE(fade.getBool("FadeToBlack"));
    // At 0.25 s the screen is already black but the menu is still active; by 0.35 s the hub has
    // loaded. The switch is thus hidden behind the black screen.
    seconds(0.25);
    EXPECT_EQ(rt.activeScene(), 44);
    EXPECT_EQ(fade.currentState(), "Black");
    seconds(0.1);
    EXPECT_EQ(rt.activeScene(), 1);
}

TEST_F(MainMenu, ExitAsksTheApplicationToQuit) {
    EXPECT_FALSE(kv::AppExit::requested());
    ASSERT_TRUE(press("ExitButton"));
    EXPECT_TRUE(kv::AppExit::requested());
}

// Loads the menu both ways, which shows that the missing button is due to the setting and not to a
// changed name.
TEST_F(MainMenu, AShippedGameHasNoDeveloperPanel) {
    EXPECT_EQ(rt.findByName("DebugButton"), nullptr);
    EXPECT_EQ(rt.findByName("DebugPanel"), nullptr);
    reloadWithDeveloperTools();
    EXPECT_NE(rt.findByName("DebugButton"), nullptr);
}

TEST_F(MainMenu, DebugPanelShowsTheRecordWhileOpenAndItsButtonsChangeAndSaveFields) {
    reloadWithDeveloperTools();
    ASSERT_TRUE(press("DebugButton"));
    EXPECT_TRUE(shown("DebugPanel"));
    EXPECT_EQ(debugValue("platino"), "5000");
    EXPECT_EQ(debugValue("misiles"), "3");

    struct Case {
        const char* button;
        const char* field;
        int expected;
    };
    // Some buttons add and others set: 5000 + 10000 gives 15000 and 3 + 2 gives 5, while the
    // vibration button writes 0. The level may go below zero.
    for (Case c : {Case{"PlayerPlatinoButoon+10000", "platino", 15000}, Case{"PlayerLevelButoon-1", "level", -1},
                   Case{"PlayerVibracionButoon0", "vibracion", 0}, Case{"PlayerPrimeraVezButoon0", "primeraVez", 0},
                   Case{"PlayerSkin9Butoon+1", "skin9", 1}, Case{"PlayerMisilesCantidad+2", "misiles", 5}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(press(c.button));
        EXPECT_EQ(Player::field(c.field)->value(game().record), c.expected);
        // The fallback of -99 tells a field that was not saved from one saved as 0.
        EXPECT_EQ(rt.prefs().getInt(c.field, -99), c.expected);
        EXPECT_EQ(debugValue(c.field), std::to_string(c.expected));
    }
    // A change made elsewhere shows within a second; after "got it" nothing refreshes.
    game().record.hexa = 42;
    // Just over the one-second refresh period, so one refresh has surely run.
    seconds(1.05);
    EXPECT_EQ(debugValue("hexa"), "42");
    ASSERT_TRUE(press("GotItDebugButton"));
    EXPECT_FALSE(shown("DebugPanel"));
    // Hiding the panel is not enough; the repeating refresh has to be cancelled as well.
    EXPECT_FALSE(menu().isInvoking("RefreshDebug"));
}

// Additions clamp instead of overflowing, which would be undefined for a signed int. INT_MAX - 5
// plus 10000 stays at INT_MAX, and INT_MIN + 1 minus 1000 stays at INT_MIN.
TEST_F(MainMenu, DebugAdditionsStopAtTheEndsOfTheIntegerRange) {
    game().record.platino = INT_MAX - 5;
    menu().AdjustPlatinum(10000);
    EXPECT_EQ(game().record.platino, INT_MAX);
    game().record.level = INT_MIN + 1;
    menu().AdjustLevel(-1000);
    EXPECT_EQ(game().record.level, INT_MIN);
}

}  // namespace
