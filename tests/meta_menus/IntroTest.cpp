// The intro: the logo routine's timing, the terms and privacy panels of the
// first launch only, the story pages, its music and the way to the main menu.
#include "MenuFixture.h"
#include "audio/PlaybackChannel.h"
#include "meta/IntroScript.h"

namespace {

class Intro : public MenuTest {
protected:
    // Length of the whole logo routine as the sum of its stages, so the tests follow when a
    // stage's duration changes.
    static constexpr double kLogoRoutine = IntroScript::kLogoGrow + IntroScript::kCaptionHold + IntroScript::kAfterFade;
    PlaybackChannel& music() { return get<PlaybackChannel>("StoryMusic"); }
};

// Walks through the order of a first launch: logo, terms, privacy, story. Accepting one panel
// opens the next, and the music stays silent until the story begins.
TEST_F(Intro, FirstLaunchShowsTermsThenPrivacyThenTheStory) {
    load(0);
    EXPECT_EQ(played("logofx"), 1);
    EXPECT_FLOAT_EQ(obj("Caption").alpha, 0.f);
    // Stops 0.1 s before the routine ends; the 0.2 s step further down then lands 0.1 s after it,
    // which pins the switch between the two.
    seconds(kLogoRoutine - 0.1);
    EXPECT_TRUE(shown("LogoScreen"));
    EXPECT_FALSE(shown("TermsPanel"));
    seconds(0.2);
    EXPECT_FALSE(shown("LogoScreen"));
    EXPECT_TRUE(shown("TermsPanel"));
    EXPECT_FALSE(shown("StoryGroup"));
    EXPECT_FALSE(music().isPlaying());

    ASSERT_TRUE(press("ButtonAceptoTerms"));
    EXPECT_FALSE(shown("TermsPanel"));
    EXPECT_TRUE(shown("PrivacyPanel"));
    ASSERT_TRUE(press("ButtonAceptoPrivacy"));
    EXPECT_FALSE(shown("PrivacyPanel"));
    EXPECT_TRUE(shown("StoryGroup"));
    EXPECT_TRUE(shown("Sky"));
    EXPECT_TRUE(shown("StarParticles"));
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 0.7f) << "the default music volume while none is stored";
    // The intro itself never marks the first launch as over.
    EXPECT_FALSE(rt.prefs().hasKey("primeraVez"));
}

TEST_F(Intro, LaterLaunchesGoFromTheLogoStraightToTheStory) {
    rt.prefs().setInt("primeraVez", 1);
    // Stored before the scene loads, so the story music has to start at this volume instead of the
    // default 0.7.
    rt.prefs().setFloat("musicVol", 0.3f);
    load(0);
    seconds(kLogoRoutine + 0.1);
    EXPECT_FALSE(shown("TermsPanel"));
    EXPECT_FALSE(shown("PrivacyPanel"));
    EXPECT_TRUE(shown("StoryGroup"));
    EXPECT_TRUE(shown("Page1"));
    EXPECT_FLOAT_EQ(music().volume(), 0.3f);
    EXPECT_TRUE(game().crossSceneValues.rateMostradoUnaVez == false);
}

TEST_F(Intro, PagesTurnOneByOneAndSkipLeadsToTheMainMenu) {
    rt.prefs().setInt("primeraVez", 1);
    load(0);
    seconds(kLogoRoutine + 0.1);
    // Ends one short of the last page, which has no following page to show.
    for (int n = 1; n < IntroScript::kPages; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(press("OkButton" + std::to_string(n)));
        EXPECT_FALSE(shown("Page" + std::to_string(n)));
        EXPECT_TRUE(shown("Page" + std::to_string(n + 1)));
    }
    // Taken before the press and read before the next frame, while the intro's objects still
    // exist; the change of scene comes with that frame.
    PlaybackChannel& m = music();
    ASSERT_TRUE(press("SkipButton"));
    EXPECT_FALSE(m.isPlaying());
    // The page loop makes kPages - 1 clicks and SkipButton adds one more.
    EXPECT_EQ(played("buttonFX"), IntroScript::kPages);
    frames(1);
    EXPECT_EQ(rt.activeScene(), 44);
}

}  // namespace
