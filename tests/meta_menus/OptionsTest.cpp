// The options screen: defaults for missing volumes, the sliders and the
// vibration switch stored as they move, and the way back to the world map.
#include "MenuFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using Options = MenuTest;

// The fixture starts each test with an empty store, so the 0.7 and 1 seen here can only be the
// screen's own defaults. One frame after loading, both the sliders and the store must hold them.
TEST_F(Options, MissingVolumesShowAndStoreTheirDefaults) {
    load(3);
    EXPECT_FLOAT_EQ(get<kv::Slider>("musicSlider").value(), 0.7f);
    EXPECT_FLOAT_EQ(get<kv::Slider>("fxSlider").value(), 1.f);
    // The fallback of -1 is no volume the screen uses, so it would show a key that was never
    // written.
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("musicVol", -1), 0.7f);
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("fxVol", -1), 1.f);
}

TEST_F(Options, StoredSettingsAreShownAndFollowTheWidgetsEveryFrame) {
    struct Case {
        int vibracion;
        bool on;
    };
    // Only a stored 1 counts as on; 7 stands for any other nonzero value and must show the switch
    // off. The store is filled before each load because the widgets take their values from it as
    // the screen starts.
    for (Case c : {Case{1, true}, Case{0, false}, Case{7, false}}) {
        SCOPED_TRACE(c.vibracion);
        rt.prefs().setFloat("musicVol", 0.25f);
        rt.prefs().setFloat("fxVol", 0.5f);
        rt.prefs().setInt("vibracion", c.vibracion);
        load(3);
        EXPECT_FLOAT_EQ(get<kv::Slider>("musicSlider").value(), 0.25f);
        EXPECT_FLOAT_EQ(get<kv::Slider>("fxSlider").value(), 0.5f);
        EXPECT_EQ(get<kv::Toggle>("vibrationToggle").isOn(), c.on);
    }
    get<kv::Slider>("musicSlider").setValue(0.4f);
    get<kv::Toggle>("vibrationToggle").setIsOn(true);
    frames(1);
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("musicVol", -1), 0.4f);
    EXPECT_EQ(rt.prefs().getInt("vibracion", -1), 1);
    // The store has the switch after one frame; the record gets a second one to pick it up from
    // there.
    frames(1);
    EXPECT_EQ(game().record.vibracion, 1) << "the record follows the stored switch";
}

TEST_F(Options, PanelUnfoldsAndBothButtonsFoldItAndReturnToTheMap) {
    for (const char* button : {"SaveButton", "BackButton"}) {
        SCOPED_TRACE(button);
        rt.prefs().setFloat("fxVol", 1.f);
        load(3);
        kv::Object& group = obj("nullGroupOptions");
        kv::Object& save = obj("botonSave");
        EXPECT_FLOAT_EQ(group.localScale().x, 0.f);
        seconds(0.3 + 0.9 + 0.05);
        EXPECT_NEAR(group.localScale().x, 1.f, 1e-4f);
        EXPECT_NEAR(save.localScale().x, 1.f, 1e-4f);
        // The slider moves without telling its listeners, so the store still holds 1 at the press.
        // Save must then write 0.2 itself, and Back must leave the 1 alone.
        get<kv::Slider>("fxSlider").setValueWithoutNotify(0.2f);
        ASSERT_TRUE(press(std::string(button) == "SaveButton" ? "botonSave" : "BackButton"));
        EXPECT_FLOAT_EQ(rt.prefs().getFloat("fxVol", -1), std::string(button) == "SaveButton" ? 0.2f : 1.f);
        // The map must load between 1.0 and 1.15 s after the press, once the panel has folded to
        // under a twentieth of its size.
        seconds(1.0);
        EXPECT_EQ(rt.activeScene(), 3);
        EXPECT_LT(group.localScale().x, 0.05f);
        seconds(0.15);
        EXPECT_EQ(rt.activeScene(), kWorldMap);
    }
}

}  // namespace
