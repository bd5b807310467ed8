/*
 * Follows a setting from the panel's sliders and toggle into the preference store, and from there
 * to the music channel and the haptics. Each hop may take a frame, so the tests count frames
 * between moving a control and expecting its effect.
 */
#include "AudioGameFixture.h"
#include "audio/Haptics.h"
#include "audio/PlaybackChannel.h"
#include "audio/WaveMusic.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiCanvas.h"

class SettingsPanelTest : public AudioGameTest {
protected:
    // Kept out of the constructor so that a test can fill the store first, since the panel reads
    // it while being built. The three controls must exist before the panel, which takes references
    // to them.
    void buildPanel() {
        kv::Object& canvas = rt.create("Canvas");
        canvas.add<kv::UiCanvas>();
        music = &rt.create("Music", &canvas).add<kv::Slider>();
        fx = &rt.create("Fx", &canvas).add<kv::Slider>();
        vibration = &rt.create("Vibration", &canvas).add<kv::Toggle>();
        panel = &rt.create("Panel", &canvas)
                     .add<WaveMusic>(music->ref<kv::Slider>(), fx->ref<kv::Slider>(), vibration->ref<kv::Toggle>());
    }
    kv::Slider* music = nullptr;
    kv::Slider* fx = nullptr;
    kv::Toggle* vibration = nullptr;
    WaveMusic* panel = nullptr;
};

TEST_F(SettingsPanelTest, ThePanelShowsTheStoredSettings) {
    rt.prefs().setFloat("musicVol", 0.3f);
    rt.prefs().setFloat("fxVol", 0.6f);
    rt.prefs().setInt("vibracion", 0);
    buildPanel();
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    EXPECT_FLOAT_EQ(fx->value(), 0.6f);
    EXPECT_FALSE(vibration->isOn());
    // The answer follows the switch, which is off, and not the 7 passed in.
    EXPECT_EQ(panel->ToggleVibrateINT(7), 0);
}

TEST_F(SettingsPanelTest, MissingVolumesShowTheirDefaultsInsteadOfSilencingTheGame) {
    buildPanel();
    frames(1);
    // The fallback of -1 is no valid volume, so a key that was never written would fail here.
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("musicVol", -1), 0.7f);
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("fxVol", -1), 1.0f);
}

TEST_F(SettingsPanelTest, AMusicSliderMoveIsHeardInTheNextFrame) {
    kv::Object& audio = rt.create("Audio");
    auto& channel = audio.add<PlaybackChannel>();
    channel.setClip(clip("music", 5));
    audio.add<MenuMusicPlayer>();
    buildPanel();
    frames(1);
    music->setValue(0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("musicVol", -1), 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(channel.volume(), 0.25f);
}

TEST_F(SettingsPanelTest, TheVibrationToggleSwitchesEveryHapticKindOneFrameLater) {
    rt.prefs().setInt("vibracion", 1);
    buildPanel();
    frames(1);
    vibration->setIsOn(false);
    // The first frame writes the store and the second updates the record, which the haptics obey.
    frames(1);
    EXPECT_EQ(rt.prefs().getInt("vibracion", -1), 0);
    EXPECT_EQ(game().record.vibracion, 1);
    frames(1);
    EXPECT_EQ(game().record.vibracion, 0);
    kv::Trace::get().clear();
    Haptics::Pop(rt);
    Haptics::Peek(rt);
    Haptics::Vibrate(rt);
    EXPECT_TRUE(kv::Trace::get().ofKind("haptic").empty());

    vibration->setIsOn(true);
    frames(2);
    Haptics::Pop(rt);
    Haptics::Peek(rt);
    Haptics::Vibrate(rt);
    // Three calls leave four entries, because Vibrate cancels before it vibrates.
    EXPECT_EQ(traced("haptic", "kind"), (std::vector<std::string>{"pop", "peek", "cancel", "vibrate"}));
}
