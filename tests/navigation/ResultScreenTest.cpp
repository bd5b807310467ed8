// The level-won and level-failed screens: their texts for boss and other
// levels, the second payment after a watched ad, the notice when no ad is
// ready, the way back to the map with and without an interstitial, and what
// they save and report when they start.
#include <gtest/gtest.h>
#include "content/SceneId.h"
#include "meta/ResultScreenScript.h"
#include "navigation/NavigationFixture.h"
#include "online/HouseAdPanel.h"
#include "platform/store/PreferenceStore.h"

namespace {

class ResultScreen : public NavigationTest {
protected:
    static constexpr int kWon = scene::LevelWon, kFailed = scene::LevelFailed;
    ResultScreen() { addLeadingScenes(); }
    // Searches the runtime by object name, so it finds the ad panel over the result screen and
    // also after the map has loaded.
    bool adOnScreen() { return rt.findByName(HouseAdPanel::kObjectName) != nullptr; }
};

}  // namespace

TEST_F(ResultScreen, TextsFollowTheOutcomeAndWhetherTheLevelHadABoss) {
    struct Case {
        int screen, level;
        const char* shownText;
        bool amounts, x2, retry;
    };
    const Case cases[] = {
        {kWon, 49, "textoBoss", true, false, false},
        {kWon, 22, "textoBoss", true, false, false},
        {kWon, 12, "textoAsteroides", true, true, false},
        {kWon, 8, "textoAsteroides", true, true, false},
        {kFailed, 49, "textoBossFailed", false, false, true},
        // A failed level pays nothing, so there is no payment to double; it offers a retry.
        {kFailed, 12, "textoAsteroidesFailed", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.screen << " after level scene " << c.level);
        game().crossSceneValues.escenaActiva = c.level;
        open(c.screen);
        for (const char* t : {"textoBoss", "textoAsteroides", "textoBossFailed", "textoAsteroidesFailed"})
            EXPECT_EQ(shown(t), std::string(t) == c.shownText) << t;
        EXPECT_EQ(shown("PLGanadoText"), c.amounts);
        EXPECT_EQ(shown("HXGanadoText"), c.amounts);
        EXPECT_EQ(shown("botonX2"), c.x2);
        EXPECT_EQ(shown("RetryButton"), c.retry);
    }
}

// One tap from the failed screen back into the level that was lost, with no ad between.
TEST_F(ResultScreen, RetryOnTheFailedScreenPlaysTheSameLevelAgain) {
    for (int level : {12, 49}) {
        game().crossSceneValues.escenaActiva = level;
        open(kFailed);
        press("RetryButton");
        frames(1);
        EXPECT_EQ(rt.activeScene(), level);
        EXPECT_FALSE(adOnScreen());
    }
}

TEST_F(ResultScreen, AWatchedAdPaysTheLevelsPlatinumOnceMoreAndShowsItDoubled) {
    store(game().record.platino, 1000);
    game().crossSceneValues.escenaActiva = 12;
    game().crossSceneValues.PLGanado = 300;
    game().crossSceneValues.HXGanado = 0;
    open(kWon);
    EXPECT_EQ(text("PLGanadoText"), "300");
    EXPECT_EQ(text("HXGanadoText"), "0");
    press("botonX2");
    EXPECT_FALSE(usable("botonX2")) << "one try only";
    seconds(HouseAdCatalogue::kRewardedSeconds + 1);
    EXPECT_EQ(game().record.platino, 1300);
    EXPECT_EQ(rt.prefs().getInt("platino"), 1300);
    EXPECT_EQ(game().crossSceneValues.PLGanado, 600);
    EXPECT_EQ(text("PLGanadoText"), "600");
}

TEST_F(ResultScreen, NothingMoreIsPaidForAnAdWatchedAfterABossLevel) {
    store(game().record.platino, 1000);
    game().crossSceneValues.escenaActiva = scene::MarsBoss;
    game().crossSceneValues.PLGanado = 500;
    open(kWon);
    // The button is hidden; an ad shown anyway from this screen still pays nothing.
    AdManager::ShowRewardedAd(rt);
    seconds(HouseAdCatalogue::kRewardedSeconds + 1);
    EXPECT_EQ(game().record.platino, 1000);
    EXPECT_EQ(game().crossSceneValues.PLGanado, 500);
}

TEST_F(ResultScreen, WithoutAReadyAdTheNoticeShowsAndASecondPressStartsItAgain) {
    useAds(kv::AdBehaviour::Never);
    game().crossSceneValues.escenaActiva = 12;
    open(kWon);
    kv::Object& notice = object("adsNotReady");
    const kv::Vec3 home = notice.localPosition();
    kv::Trace::get().clear();

    press("botonX2");
    EXPECT_TRUE(shown("adsNotReady"));
    seconds(1.5);
    EXPECT_LT(notice.localPosition().y, home.y);
    EXPECT_LT(notice.alpha, 1.f) << "fading by now";

    press("botonX2");
    EXPECT_TRUE(shown("adsNotReady"));
    EXPECT_FLOAT_EQ(notice.alpha, 1.f) << "started again from the beginning";
    EXPECT_NEAR(notice.localPosition().y, home.y, 10.f);
    EXPECT_EQ(effectsPlayed("ner"), 2);
    EXPECT_TRUE(usable("botonX2")) << "the button stays for a later try";

    seconds(1.5);
    EXPECT_TRUE(shown("adsNotReady")) << "the first run's end does not cut the second short";
    seconds(0.7);
    EXPECT_FALSE(shown("adsNotReady"));
    EXPECT_NEAR(notice.localPosition().y, ResultScreenScript::kNoticeHeight, 1.f);
}

TEST_F(ResultScreen, AnAdFreePlayerGoesStraightBackToTheMap) {
    store(game().record.user, 1);
    open(kWon);
    press("MenuButton");
    frames(1);
    EXPECT_EQ(rt.activeScene(), scene::WorldMap);
    EXPECT_FALSE(adOnScreen());
}

TEST_F(ResultScreen, OtherPlayersSeeAnInterstitialAndReachTheMapASecondLater) {
    open(kFailed);
    press("MenuButton");
    EXPECT_TRUE(adOnScreen());
    seconds(ResultScreenScript::kMapDelayAfterAd - 0.1);
    EXPECT_EQ(rt.activeScene(), kFailed);
    seconds(0.2);
    EXPECT_EQ(rt.activeScene(), scene::WorldMap);
    EXPECT_TRUE(adOnScreen()) << "the ad stays up over the map";
}

TEST_F(ResultScreen, StartingSavesTheLevelsStatisticsAndKeepsItsPointsForLater) {
    store(game().record.score, 40);  // points of an earlier level, waiting
    game().record.asteroidesDestruidos = 321;  // counted during the level, in memory only
    game().record.escudosUsados = 2;
    game().record.hexabombsUsadas = 1;
    game().crossSceneValues.score = 75;
    open(kFailed);
    EXPECT_EQ(rt.prefs().getInt("asteroidesDestruidos"), 321);
    EXPECT_EQ(rt.prefs().getInt("escudosUsados"), 2);
    EXPECT_EQ(rt.prefs().getInt("hexabombsUsadas"), 1);
    EXPECT_EQ(game().crossSceneValues.score, 0);
    EXPECT_EQ(rt.prefs().getInt("score"), 115) << "signed out, the points wait with those already waiting";
    EXPECT_GE(effectsPlayed("notif"), 1);
}
