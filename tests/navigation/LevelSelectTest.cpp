// The level selects: which buttons the progress unlocks, what a level button
// records and loads, the loading panel's story picture, percentage and play
// button, and the levels whose scenes the game does not have.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "content/SceneId.h"
#include "navigation/LevelSelectScript.h"
#include "navigation/NavigationFixture.h"
#include "platform/ui/Image.h"

namespace {

class LevelSelect : public NavigationTest {
protected:
    static constexpr int kEarth = 4, kMoon = 5, kMars = 40, kCallisto = 43;

    std::string levelButton(int n) { return LevelSelectScenes::buttonName(n); }
    // The levels whose buttons can be pressed, in order.
    std::vector<int> usableLevels() {
        // Goes through all the buttons instead of stopping at the first locked one, so a gap in
        // the unlocked levels shows up in the result.
        std::vector<int> out;
        for (int n = 1; n <= kLevelsPerWorld; ++n)
            if (usable(levelButton(n))) out.push_back(n);
        return out;
    }
    std::vector<int> shownStories() {
        std::vector<int> out;
        for (int n = 1; n <= kLevelsPerWorld; ++n) {
            // The picture names have two digits: level 7 is Historia07, level 12 is Historia12.
            std::string name = n < 10 ? "Historia0" + std::to_string(n) : "Historia" + std::to_string(n);
            if (shown(name)) out.push_back(n);
        }
        return out;
    }
    float ring() { return object("imageDonut").get<kv::Image>()->fillAmount; }
    // Call it only while a level select is open, since it dereferences whatever the search finds.
    LevelSelectScript& script() { return *rt.findComponent<LevelSelectScript>(); }

    // Both ends are included: levels(2, 14) gives thirteen numbers.
    static std::vector<int> levels(int from, int to) {
        std::vector<int> out;
        for (int n = from; n <= to; ++n) out.push_back(n);
        return out;
    }
};

}  // namespace

TEST_F(LevelSelect, TheProgressUnlocksEachLevelOnceTheOneBeforeIsCleared) {
    addLeadingScenes();
    struct Case {
        int level, screen;
        std::vector<int> usable;
    };
    // Progress counts cleared levels across the worlds, 15 to each. On the Moon 29 means 29 - 15 =
    // 14 cleared there, which opens all 15 buttons, while 14 opens none because Earth's last level
    // is still to be won. Callisto follows three worlds, so its first button needs 45. Earth's
    // first level is open at any progress, even a negative one.
    const std::vector<Case> cases = {
        {0, kEarth, {1}},
        {1, kEarth, {1, 2}},
        {14, kEarth, levels(1, 15)},
        {15, kEarth, levels(1, 15)},
        {0, kMoon, {}},
        {14, kMoon, {}},
        {15, kMoon, {1}},
        {29, kMoon, levels(1, 15)},
        {44, kMars, levels(1, 15)},
        {44, kCallisto, {}},
        {45, kCallisto, {1}},
        {-3, kEarth, {1}},  // a stored value out of range is loaded as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " on scene " << c.screen);
        store(game().record.level, c.level);
        open(c.screen);
        EXPECT_EQ(usableLevels(), c.usable);
    }
}

TEST_F(LevelSelect, ALevelWhoseSceneTheGameLacksIsNotOffered) {
    // Scenes 8 and 22 are Earth's levels 1 and 15, and 39 is Mars's level 15. Progress 44 would
    // unlock all three, so only the missing scenes can hold them back.
    addLeadingScenes({8, 22, 39});
    store(game().record.level, 44);
    open(kEarth);
    EXPECT_EQ(usableLevels(), levels(2, 14)) << "no tutorial scene, no boss scene";
    open(kMars);
    EXPECT_EQ(usableLevels(), levels(1, 14));
    // The direct call goes past the disabled button, so the script itself has to refuse. A loading
    // scene of -1 means no load was started.
    script().pressLevel(15);  // called straight, as a stale binding would
    frames(1);
    EXPECT_EQ(script().loadingScene(), -1);
    EXPECT_FALSE(shown("canvasCargando"));
}

TEST_F(LevelSelect, MarsLevelSevenRecordsItsNumberShowsItsStoryAndLoadsTheSharedScene) {
    addLeadingScenes();
    store(game().record.level, 44);
    // A value set beforehand on another world shows whether the press writes outside its own
    // field.
    game().crossSceneValues.callistoLevelSelected = 3;
    open(kMars);
    press(levelButton(7));
    EXPECT_EQ(game().crossSceneValues.marsLevelSelected, 7);
    EXPECT_EQ(game().crossSceneValues.callistoLevelSelected, 3) << "only this world's choice changes";
    EXPECT_EQ(script().loadingScene(), 38);
    EXPECT_TRUE(shown("canvasCargando"));
    EXPECT_EQ(shownStories(), std::vector<int>{7});
    EXPECT_FALSE(shown("didYouknow"));

    press(levelButton(15));  // the choice is fixed once loading
    EXPECT_EQ(game().crossSceneValues.marsLevelSelected, 7);
    // The play button appears at one of the screen's regular looks at the load, so the test waits
    // for several of them. The press also takes effect at such a look, which is why another
    // interval must pass before the scene changes.
    seconds(0.3);
    press("jogar");
    seconds(LevelSelectScript::kPollSeconds + 0.05);
    EXPECT_EQ(rt.activeScene(), 38);
}

TEST_F(LevelSelect, EachWorldsButtonsLoadTheirScenes) {
    addLeadingScenes();
    struct Case {
        int screen, level, scene;
        // A pointer to member lets each row name the field its world should write.
        int CrossSceneState::*selection;  // null where the world records nothing
        int story;
        bool note;
    };
    const Case cases[] = {
        {kEarth, 1, 8, &CrossSceneState::earthLevelSelected, 1, true},
        {kEarth, 9, 16, &CrossSceneState::earthLevelSelected, 9, false},
        {kEarth, 15, 22, &CrossSceneState::earthLevelSelected, 15, false},
        {kMoon, 1, 23, nullptr, 1, true},
        {kMoon, 15, 37, nullptr, 15, false},
        {kMars, 15, 39, &CrossSceneState::marsLevelSelected, 15, false},
        {kCallisto, 1, 41, &CrossSceneState::callistoLevelSelected, 1, true},
        {47, 14, 45, &CrossSceneState::kepler186fLevelSelected, 14, false},
        {47, 15, 46, &CrossSceneState::kepler186fLevelSelected, 15, false},
        {50, 2, 48, &CrossSceneState::gliese581dLevelSelected, 2, false},
        {50, 15, 49, &CrossSceneState::gliese581dLevelSelected, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " on scene " << c.screen);
        // Cleared on each pass, or a choice left by an earlier row could pass for one made by this
        // press.
        game().crossSceneValues = {};
        // Six worlds of 15 levels make 90, which unlocks every button in the table.
        store(game().record.level, 90);
        open(c.screen);
        press(levelButton(c.level));
        EXPECT_EQ(script().loadingScene(), c.scene);
        if (c.selection) {
            EXPECT_EQ(game().crossSceneValues.*c.selection, c.level);
        }
        // Holds for the Moon rows too: its buttons load their scenes without recording a number.
        EXPECT_EQ(game().crossSceneValues.moonLevelSelected, 0);
        EXPECT_EQ(shownStories(), std::vector<int>{c.story});
        // Earth shows its note in an object of its own, the other worlds in a shared name. In
        // these rows only a world's first level has one.
        EXPECT_EQ(shown(c.screen == kEarth ? "tanyaBioTexto" : "didYouknow"), c.note);
    }
}

TEST_F(LevelSelect, ThePanelCountsTheLoadAndOffersPlayOnlyOnceItIsFarEnough) {
    addLeadingScenes();
    store(game().record.level, 0);
    open(kEarth);
    press(levelButton(1));
    EXPECT_EQ(text("textoPorcentajeCarga"), "0%");
    EXPECT_TRUE(shown("textoPorcentajeCarga"));
    EXPECT_FALSE(shown("jogar"));
    EXPECT_FLOAT_EQ(ring(), 0.f);

    // The host reports 90 % within a few frames; the screen looks every 0.1 s.
    seconds(LevelSelectScript::kPollSeconds + 0.02);
    EXPECT_FALSE(shown("textoPorcentajeCarga"));
    EXPECT_TRUE(shown("jogar"));
    // The ring is drawn full although the host has reported only 90 %, as that is already enough
    // to offer play.
    EXPECT_FLOAT_EQ(ring(), 1.f);
    // Two idle seconds prove that a finished load does not switch scenes by itself.
    seconds(2);
    EXPECT_EQ(rt.activeScene(), kEarth) << "the level waits for the player";

    press("jogar");
    seconds(LevelSelectScript::kPollSeconds + 0.02);
    EXPECT_EQ(rt.activeScene(), 8);
}

TEST_F(LevelSelect, ALevelButtonPausesTheMusicAndBackLeadsToTheMap) {
    addLeadingScenes();
    store(game().record.level, 5);
    open(kEarth);
    // Drops the sounds traced so far, so the count below covers this one press.
    kv::Trace::get().clear();
    press(levelButton(3));
    EXPECT_EQ(effectsPlayed("buttonFX"), 1);
    ASSERT_NE(MenuMusicPlayer::Find(rt), nullptr);
    EXPECT_TRUE(MenuMusicPlayer::Find(rt)->Music->isPaused());

    // With progress 5 the Moon has no level unlocked, yet its back button must work. Nothing here
    // starts the music again before the map does.
    open(kMoon);
    press("BackButton");
    // The press has already run one frame; this second one gives the scene change time to go
    // through.
    frames(1);
    EXPECT_EQ(rt.activeScene(), scene::WorldMap);
    EXPECT_FALSE(MenuMusicPlayer::Find(rt)->Music->isPaused()) << "the map resumes it";
}
