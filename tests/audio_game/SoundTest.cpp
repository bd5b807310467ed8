/*
 * Runs the effect player, the two menu music players, the song picker and the haptics on a
 * simulated runtime, then asks the mixer and the trace what is sounding. Volumes travel through
 * the preference store: playing music picks up a change within a frame, while an effect takes the
 * volume in force when it starts. One song is heard at a time, so the music player silences the
 * named player and a level's picker holds the music player paused. The scene tests check that the
 * players outlive a scene change and that songs cross over through mixer fades.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <functional>
#include "AudioGameFixture.h"
#include "audio/SongPicker.h"
#include "audio/GameSounds.h"
#include "audio/MusicDirector.h"
#include "content/SceneId.h"
#include "platform/audio/MusicSequencer.h"
#include "audio/FXPrefabScript.h"
#include "audio/Haptics.h"
#include "audio/MusicPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundPlayers.h"
#include "platform/audio/SoundSynth.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Fills in just the name and the clip; the other fields keep their defaults, and the player
// supplies the source.
SoundFX effect(const std::string& name, std::shared_ptr<const kv::AudioClip> c) {
    SoundFX fx;
    fx.nameFX = name;
    fx.clipFX = std::move(c);
    return fx;
}

SoundMusic song(const std::string& name, std::shared_ptr<const kv::AudioClip> c) {
    SoundMusic m;
    m.nameM = name;
    m.clipM = std::move(c);
    return m;
}

}  // namespace

TEST_F(AudioGameTest, TheFirstOfTwoSameNamedEffectsPlaysAndUnknownNamesAreOnlyLogged) {
    // Each entry gets a child object named Sound_, its index and its name. The index keeps the two
    // "pum" entries apart as objects, although a lookup by name reaches only the first.
    auto& fx = rt.create("FX").add<SoundEffectPlayer>(
        std::vector<SoundFX>{effect("pum", clip("a")), effect("pum", clip("b")), effect("da", clip("c"))});
    frames(1);
    ASSERT_NE(rt.findByName("Sound_0_pum"), nullptr);
    ASSERT_NE(rt.findByName("Sound_1_pum"), nullptr);
    ASSERT_NE(rt.findByName("Sound_2_da"), nullptr);
    EXPECT_EQ(rt.findByName("Sound_2_da")->parent(), &fx.object());

    fx.PlaySoundFX("pum");
    // Names are matched with their case, so this finds nothing: it logs the name and adds no sound
    // and no trace entry.
    fx.PlaySoundFX("Pum");
    EXPECT_TRUE(fx.soundsFX[0].sourceFX->isPlaying());
    EXPECT_FALSE(fx.soundsFX[1].sourceFX->isPlaying());
    EXPECT_EQ(rt.mixer().playingCount(), 1);
    EXPECT_TRUE(kv::Trace::get().hasLog("No Sound con nombrePum"));
    EXPECT_EQ(traced("sfx", "name"), std::vector<std::string>{"pum"});
}

TEST_F(AudioGameTest, ReplayingAnEffectRestartsItAndOtherEffectsSoundTogether) {
    auto& fx = rt.create("FX").add<SoundEffectPlayer>(
        std::vector<SoundFX>{effect("pum", clip("a", 1.0)), effect("da", clip("b", 1.0))});
    fx.PlaySoundFX("pum");
    seconds(0.5);
    PlaybackChannel& pum = *fx.soundsFX[0].sourceFX;
    EXPECT_GT(rt.mixer().positionSeconds(pum.id()), 0.4);
    // An effect owns one channel, so replaying it rewinds that channel to the start and the count
    // stays at 1. A different effect has its own channel and adds to the count.
    fx.PlaySoundFX("pum");
    EXPECT_LT(rt.mixer().positionSeconds(pum.id()), 0.01);
    EXPECT_EQ(rt.mixer().playingCount(), 1);
    fx.PlaySoundFX("da");
    EXPECT_EQ(rt.mixer().playingCount(), 2);
}

TEST_F(AudioGameTest, AnEffectSoundsFromTheSideOfTheScreenItCameFrom) {
    auto& fx = rt.create("FX").add<SoundEffectPlayer>(std::vector<SoundFX>{effect("pum", clip("a"))});
    struct Case {
        std::optional<float> x;
        float pan;
    };
    // The screen's edges are 4.5 units either side of its middle; they pan 0.6 of the way.
    for (const Case c : {Case{std::nullopt, 0.f}, Case{0.f, 0.f}, Case{4.5f, 0.6f}, Case{-2.25f, -0.3f},
                         Case{-9.f, -0.6f}, Case{std::nanf(""), 0.f}}) {
        fx.PlaySoundFX("pum", c.x);
        EXPECT_FLOAT_EQ(rt.mixer().pan(fx.soundsFX[0].sourceFX->id()), c.pan) << (c.x ? *c.x : -1);
    }
}

TEST_F(AudioGameTest, EffectsSpreadAroundTheirPitchAndMusicKeepsItsOwn) {
    struct Case {
        const char* what;
        float lo, hi;
        std::function<float()> sample;  // plays once and reads the pitch it got
    };
    auto& fx = rt.create("FX").add<SoundEffectPlayer>(std::vector<SoundFX>{effect("pum", clip("a"))});
    auto& named = rt.create("Named").add<NamedMusicPlayer>();
    named.soundsM = {song("menuMusic", clip("m"))};
    frames(1);
    // Builds a channel already set to pitch 2, lets the given starter component run for a frame
    // and reads the pitch back. A spread must therefore multiply the existing pitch: 5% either way
    // of 2 gives 1.9 to 2.1. The object is destroyed and a frame run, so samples don't pile up.
    auto carried = [this](auto addStarter) {
        kv::Object& o = rt.create("Carried");
        auto& ch = o.add<PlaybackChannel>();
        ch.setClip(clip("s"));
        ch.setPitch(2.f);
        addStarter(o);
        frames(1);
        float p = ch.pitch();
        o.destroy();
        frames(1);
        return p;
    };
    const Case cases[] = {
        {"effect", 0.95f, 1.05f, [&] { fx.PlaySoundFX("pum"); return fx.soundsFX[0].sourceFX->pitch(); }},
        // Music stays in tune with the interface's sounds: no spread at all.
        {"named music", 1.0f, 1.0f, [&] { named.PlayMenuMusic(); return named.soundsM[0].sourceMusic->pitch(); }},
        {"music player", 1.0f, 1.0f, [&] {
             kv::Object& o = rt.create("Audio");
             auto& ch = o.add<PlaybackChannel>();
             o.add<MenuMusicPlayer>();
             float p = ch.pitch();
             o.destroy();
             frames(1);
             return p;
         }},
        {"carried effect", 1.9f, 2.1f, [&] { return carried([](kv::Object& o) { o.add<FXPrefabScript>(); }); }},
        {"carried music", 2.0f, 2.0f, [&] { return carried([](kv::Object& o) { o.add<MusicPrefabScript>(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both start beyond any real pitch, so the first sample replaces them.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 150; ++i) {
            float p = c.sample();
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        EXPECT_GE(lo, c.lo - 1e-4f);
        EXPECT_LE(hi, c.hi + 1e-4f);
        // The draws reach across most of the range, not just one side of it.
        if (c.lo == c.hi) continue;
        // For the effect the range is 0.1 wide and a quarter is 0.025, so the lowest draw must be
        // under 0.975 and the highest over 1.025. With 150 even draws, missing an outer quarter is
        // practically impossible.
        float quarter = (c.hi - c.lo) / 4;
        EXPECT_LT(lo, c.lo + quarter);
        EXPECT_GT(hi, c.hi - quarter);
    }
}

TEST_F(AudioGameTest, AnEffectVolumeChangeIsUsedByTheNextEffectOnly) {
    auto& fx = rt.create("FX").add<SoundEffectPlayer>(
        std::vector<SoundFX>{effect("pum", clip("a", 2)), effect("da", clip("b", 2))});
    // Creating the player has already written the default to the store, before any frame has run.
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("fxVol", -1), 1.0f);
    fx.PlaySoundFX("pum");
    rt.prefs().setFloat("fxVol", 0.4f);
    frames(1);
    fx.PlaySoundFX("da");
    // The effect already sounding keeps its level, close to the old 1.0. The one started after the
    // change lies within 5% of 0.4, that is 0.38 to 0.42.
    EXPECT_GE(fx.soundsFX[0].sourceFX->volume(), 0.95f);
    EXPECT_NEAR(fx.soundsFX[1].sourceFX->volume(), 0.4f, 0.4f * 0.05f + 1e-4f);
}

TEST_F(AudioGameTest, EverySongFollowsTheStoredVolumeWithinAFrameAndZeroIsSilence) {
    auto& named = rt.create("Named").add<NamedMusicPlayer>();
    named.soundsM = {song("menuMusic", clip("m", 5))};
    frames(1);
    PlaybackChannel& menu = *named.soundsM[0].sourceMusic;
    ASSERT_TRUE(menu.isPlaying());
    EXPECT_FLOAT_EQ(menu.volume(), 0.7f);  // the default music volume, not a level of its own

    kv::Object& audio = rt.create("Audio");
    auto& music = audio.add<PlaybackChannel>();
    music.setClip(clip("music", 5));
    audio.add<MenuMusicPlayer>();
    // Adding the music player stores the default volume when the key is missing, and its channel
    // takes that level without waiting for a frame.
    EXPECT_FLOAT_EQ(rt.prefs().getFloat("musicVol", -1), 0.7f);
    EXPECT_FLOAT_EQ(music.volume(), 0.7f);
    frames(1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(menu.isPlaying());  // the music player's song is the one heard

    kv::Object& picker = rt.create("Picker");
    auto& songs = picker.add<SongPicker>();
    kv::Object& only = rt.create("Cancion 1", &picker);
    auto& ch = only.add<PlaybackChannel>();
    ch.setClip(clip("song", 5));
    songs.sceneSongs = {ch.ref<PlaybackChannel>()};
    frames(1);
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_TRUE(music.isPaused());  // held under the level's song
    EXPECT_TRUE(kv::Trace::get().hasLog("Suena la cancion Cancion 1"));

    for (float v : {0.2f, 0.f}) {
        rt.prefs().setFloat("musicVol", v);
        frames(1);
        // Songs that are held or stopped must follow the setting too, or they would come back at
        // an old level.
        for (PlaybackChannel* c : {&menu, &music, &ch}) EXPECT_FLOAT_EQ(c->volume(), v);
    }
    // What the mixer renders with the music at zero: nothing at all.
    std::vector<float> out(2 * 4800, 1.f);
    // The buffer was filled with 1, so finding only zeros proves that the mixer wrote every
    // sample. It holds two samples for each of the 4800 frames.
    rt.mixer().mix(out.data(), 4800);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.f);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0.f);
}

TEST_F(AudioGameTest, TheSongPickerPlaysOneSongOrNothingWithoutSongs) {
    kv::Object& picker = rt.create("Picker");
    auto& songs = picker.add<SongPicker>();
    std::vector<PlaybackChannel*> channels;
    for (const char* name : {"A", "B", "C"}) {
        auto& ch = rt.create(name, &picker).add<PlaybackChannel>();
        ch.setClip(clip(name, 5));
        songs.sceneSongs.push_back(ch.ref<PlaybackChannel>());
        channels.push_back(&ch);
    }
    // A picker with an empty song list must get through its first frame without choosing or
    // playing anything.
    rt.create("Silent").add<SongPicker>();
    frames(1);
    ASSERT_TRUE(songs.chosenSong);
    // Three songs are on offer and the choice may differ between runs, so the checks use
    // chosenSong rather than a fixed name.
    EXPECT_EQ(rt.mixer().playingCount(), 1);
    EXPECT_TRUE(songs.chosenSong->isPlaying());
    EXPECT_TRUE(kv::Trace::get().hasLog("Suena la cancion " + songs.chosenSong->object().name));
}

TEST_F(AudioGameTest, TheNamedMusicPlayerRestartsTheMenuSongWhenItHasEnded) {
    auto& named = rt.create("Named").add<NamedMusicPlayer>();
    named.soundsM = {song("menuMusic", clip("m", 5)), song("other", clip("o", 30))};
    // Must be set before the first frame, when the song starts; a shifted pitch would move the 5 s
    // end that the timings below rely on.
    named.soundsM[0].randomPitchM = 0;  // at its own speed, so it ends after 5 s
    frames(1);
    ASSERT_NE(rt.findByName("Sound_0_menuMusic"), nullptr);
    PlaybackChannel& menu = *named.soundsM[0].sourceMusic;
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FALSE(named.soundsM[1].sourceMusic->isPlaying());
    // Together with the first frame this stops just short of 5 s, and the next 0.2 s crosses the
    // end. A position under 0.2 then shows a fresh start.
    seconds(4.9);
    EXPECT_GT(rt.mixer().positionSeconds(menu.id()), 4.7);
    seconds(0.2);  // just past its end: started again, not 21 s later
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_LT(rt.mixer().positionSeconds(menu.id()), 0.2);

    named.PauseNamed("menuMusic");
    EXPECT_TRUE(menu.isPaused());
    // The restart of an ended song must not mistake a paused one for it, so the pause has to last
    // until ResumeNamed.
    seconds(1);
    EXPECT_TRUE(menu.isPaused());
    named.ResumeNamed("menuMusic");
    EXPECT_TRUE(menu.isPlaying());
    named.PlayNamed("nope");
    EXPECT_TRUE(kv::Trace::get().hasLog("No Sound con nombrenope"));

    named.StopAndCancelMusicInvoke();
    EXPECT_TRUE(menu.isPaused());
    // Longer than the 21 s mentioned above, so a repeat left running would have brought the song
    // back by now.
    seconds(22);
    EXPECT_TRUE(menu.isPaused());
}

TEST_F(AudioGameTest, OneSongAtATimeFromTheMenuIntoALevelAndNoMenuSongOverIt) {
    // The menu and the map bring the three players; a level brings its song picker.
    rt.registerScene(0, "Menu", [](kv::Runtime& r) { SoundPlayers::AddToScene(r); });
    rt.registerScene(1, "Level", [this](kv::Runtime& r) {
        auto& picker = r.create("Canciones").add<SongPicker>();
        auto& ch = r.create("level1", &picker.object()).add<PlaybackChannel>();
        ch.setClip(clip("level", 8));
        // The clip lasts 8 s and the level is watched for 30 s, so without the loop the count
        // would drop to 0.
        ch.setLoop(true);
        picker.sceneSongs = {ch.ref<PlaybackChannel>()};
    });
    rt.loadSceneNow(0);
    frames(1);
    // These pointers are used on both sides of the scene change, which works because the players
    // are kept when the menu goes.
    MenuMusicPlayer* music = MenuMusicPlayer::instanceM(rt).get();
    NamedMusicPlayer* named = NamedMusicPlayer::instanceM(rt).get();
    ASSERT_TRUE(music && named);
    PlaybackChannel& namedMenu = *named->soundsM[0].sourceMusic;
    // No effect plays here: every playing channel is a song.
    for (int s = 0; s < 60; ++s) {
        // The load is requested before the second is run, so the checks for s = 30 already expect
        // the level's song.
        if (s == 30) rt.loadScene(1);
        seconds(1);
        SCOPED_TRACE(s);
        EXPECT_EQ(rt.mixer().playingCount(), 1);  // the menu song's fade into the level's is over
        EXPECT_EQ(rt.mixer().fadingCount(), 0);
        EXPECT_FALSE(namedMenu.isPlaying());
        EXPECT_EQ(music->Music->isPlaying(), s < 30);
    }
    auto* picker = rt.findComponent<SongPicker>();
    ASSERT_TRUE(picker && picker->chosenSong);
    EXPECT_TRUE(picker->chosenSong->isPlaying());
    EXPECT_TRUE(music->Music->isPaused());  // held, to go on from there on the map
}

TEST_F(AudioGameTest, PauseDucksTheLevelsSongAndTheSongCrossesIntoTheNextScene) {
    kv::Object& picker = rt.create("Picker");
    auto& songs = picker.add<SongPicker>();
    auto& ch = rt.create("Cancion", &picker).add<PlaybackChannel>();
    ch.setClip(clip("song", 5));
    ch.setLoop(true);
    songs.sceneSongs = {ch.ref<PlaybackChannel>()};
    // Gives the song time to reach its full fade level before the pause is measured against it.
    seconds(1);
    EXPECT_FLOAT_EQ(rt.mixer().fadeLevel(ch.id()), 1.f);
    // Nobody calls the picker here: the pause flag alone lowers the fade level, and 0.6 s is
    // enough for the move either way.
    game().crossSceneValues.juegoPausado = true;
    seconds(0.6);
    EXPECT_FLOAT_EQ(rt.mixer().fadeLevel(ch.id()), 0.25f);  // ducked, not stopped
    EXPECT_TRUE(ch.isPlaying());
    game().crossSceneValues.juegoPausado = false;
    seconds(0.6);
    EXPECT_FLOAT_EQ(rt.mixer().fadeLevel(ch.id()), 1.f);

    // The scene goes: its song fades out instead of stopping dead.
    picker.destroy();
    frames(1);
    EXPECT_EQ(rt.mixer().fadingCount(), 1);
    EXPECT_EQ(rt.mixer().playingCount(), 1);
    seconds(3);
    EXPECT_EQ(rt.mixer().playingCount(), 0);
}

TEST_F(AudioGameTest, TheMapHasItsOwnSongAndTheMenuItsOwn) {
    // Comes first because the scenes added below play songs from these sounds, looked up by names
    // such as mapMusic.
    GameSounds::install();
    for (int build : {int(scene::WorldMap), int(scene::MainMenu)})
        rt.registerScene(build, "Screen", [](kv::Runtime& r) { SoundPlayers::AddToScene(r); });
    rt.loadSceneNow(scene::WorldMap);
    frames(2);
    MenuMusicPlayer* music = MenuMusicPlayer::instanceM(rt).get();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Music->clip()->name(), "mapMusic");
    EXPECT_TRUE(music->Music->isPlaying());
    rt.loadScene(scene::MainMenu);
    frames(2);
    // It is still the same player, taken before the load: the change of screen swaps its clip
    // instead of bringing a new player.
    EXPECT_EQ(music->Music->clip()->name(), "menuMusic");
    EXPECT_EQ(rt.mixer().fadingCount(), 1);  // the map's song crossing out
    seconds(0.6);
    EXPECT_EQ(rt.mixer().fadingCount(), 0);
    EXPECT_EQ(rt.mixer().playingCount(), 1);
}

TEST_F(AudioGameTest, ABossSongRisesOnTheBeatWhenTheBossIsBelowHalf) {
    GameSounds::install();
    kv::Object& picker = rt.create("Picker");
    auto& songs = picker.add<SongPicker>();
    auto& ch = rt.create("boss3", &picker).add<PlaybackChannel>();
    ch.setClip(kv::Runtime::songs().music("boss3"));
    ch.setLoop(true);
    songs.sceneSongs = {ch.ref<PlaybackChannel>()};
    seconds(2);
    const double before = ch.positionSeconds();
    // Swaps the clip within the call, with no frame run in between, so the position can be
    // compared almost exactly.
    MusicDirector::bossBelowHalf(rt);
    EXPECT_EQ(ch.clip()->name(), "boss3Rising");
    EXPECT_NEAR(ch.positionSeconds(), before, 1e-6);  // on from the same place in the bar
    EXPECT_EQ(rt.mixer().fadingCount(), 1);
    seconds(1);
    MusicDirector::bossBelowHalf(rt);  // once
    // A second swap would have started another fade, so 0 here shows that the repeated call was
    // ignored.
    EXPECT_EQ(rt.mixer().fadingCount(), 0);
    EXPECT_GT(ch.positionSeconds(), before + 0.9);
}

TEST_F(AudioGameTest, ALaterScenesPlayersRemoveThemselvesAndTheMusicGoesOn) {
    for (int build : {0, 1})
        rt.registerScene(build, "Scene", [](kv::Runtime& r) { SoundPlayers::AddToScene(r); });
    rt.loadSceneNow(0);
    frames(1);
    MenuMusicPlayer* music = MenuMusicPlayer::instanceM(rt).get();
    SoundEffectPlayer* fx = SoundEffectPlayer::live(rt).get();
    NamedMusicPlayer* named = NamedMusicPlayer::instanceM(rt).get();
    ASSERT_TRUE(music && fx && named);
    // The player holds one entry for each name in the effect bank.
    EXPECT_EQ(fx->soundsFX.size(), kv::Runtime::effects().effectNames().size());
    ASSERT_TRUE(music->Music->isPlaying());
    seconds(2);
    double before = rt.mixer().positionSeconds(music->Music->id());

    rt.loadScene(1);
    // Leaves time for the load and for the new scene's copies to remove themselves; the counts of
    // one below depend on that.
    frames(2);
    EXPECT_EQ(MenuMusicPlayer::instanceM(rt).get(), music);
    EXPECT_EQ(SoundEffectPlayer::live(rt).get(), fx);
    EXPECT_EQ(NamedMusicPlayer::instanceM(rt).get(), named);
    EXPECT_EQ(rt.findAllWithTag("Audio").size(), 1u);
    EXPECT_EQ(rt.findComponents<SoundEffectPlayer>().size(), 1u);
    EXPECT_EQ(rt.findComponents<NamedMusicPlayer>().size(), 1u);
    // A restart would have put the position back near 0, well below the 2 s already played.
    EXPECT_GT(rt.mixer().positionSeconds(music->Music->id()), before);
    EXPECT_FALSE(named->soundsM[0].sourceMusic->isPlaying());  // one copy of the menu song, not two
    EXPECT_EQ(MenuMusicPlayer::Find(rt), music);
}

TEST_F(AudioGameTest, TheVibrationSwitchSilencesAllThreeKinds) {
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        kv::Trace::get().clear();
        // The record is read at the moment of the call, so writing it directly needs no frame,
        // unlike the switch in the settings panel.
        game().record.vibracion = on;
        Haptics::Pop(rt);
        Haptics::Peek(rt);
        Haptics::Vibrate(rt);
        std::vector<std::string> expected;
        if (on) expected = {"pop", "peek", "cancel", "vibrate"};
        EXPECT_EQ(traced("haptic", "kind"), expected);
    }
}
