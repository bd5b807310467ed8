// House ads and the ads manager: readiness per behaviour, how a showing ends,
// the refill after a showing, and the one manager that survives scene loads.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "online/AdManager.h"
#include "online/HouseAdCatalogue.h"
#include "online/HouseAdPanel.h"
#include "platform/RuntimeFixture.h"
#include "platform/ads/HouseAdService.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiPicture.h"
#include "scenes/SceneCatalogue.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

namespace {

// Checks ads from both ends of the listener interface. The first tests run the real house ad
// service on simulated time, with a Recorder noting how each showing ended. The later ones give
// AdManager a scripted service before the manager is added to a scene, so that the test itself
// sets readiness and calls finish() to send the outcome to the manager. Payments and readiness
// then show in the game record and the cross-scene values, which the fixture resets before and
// after each test.
struct Finish {
    std::string placement;
    kv::AdResult result;
    bool operator==(const Finish&) const = default;
};

// Keeps the ends in order and with repeats, so an ad reported twice shows up as a second entry.
struct Recorder : kv::AdListener {
    std::vector<Finish> finished;
    void onAdFinish(const std::string& placement, kv::AdResult result) override { finished.push_back({placement, result}); }
};

// Ready on demand; a show is answered when the test says so.
struct ScriptedAdService : kv::AdService {
    // Plain pointers that own nothing: a listener has to be removed before it is destroyed, or
    // finish() would call a dead object.
    std::vector<kv::AdListener*> listeners;
    std::vector<std::string> shown;
    bool ready = true;
    void addListener(kv::AdListener& l) override { listeners.push_back(&l); }
    void removeListener(kv::AdListener& l) override { std::erase(listeners, &l); }
    void initialize(const std::string&, bool) override {}
    bool isInitialized() const override { return true; }
    // One flag answers for all placements, unlike the house ads, where each placement refills on
    // its own.
    bool isReady(const std::string&) const override { return ready; }
    void show(const std::string& placement) override { shown.push_back(placement); }
    // Walks the live list, so a listener must not add or remove listeners from within
    // onAdFinish().
    void finish(const std::string& placement, kv::AdResult r) {
        for (auto* l : listeners) l->onAdFinish(placement, r);
    }
};

// FreshGameState comes first among the bases, so it is built before the runtime and destroyed
// after it. The destructor body runs before either base is gone, so rt is still usable for the
// last reset.
class Ads : protected FreshGameState, public RuntimeTest {
protected:
    Ads() { newGame(rt); resetAll(); }
    ~Ads() override { resetAll(); }
    void resetAll() { newGame(rt); }
    // The recorder listens before initialize(), so no report can be missed. The service keeps a
    // reference to the recorder, which as a fixture member outlives the local service pointers of
    // the tests.
    std::shared_ptr<kv::HouseAdService> houseAds(kv::AdBehaviour b) {
        auto s = HouseAdCatalogue::makeService(b);
        s->addListener(recorder);
        s->initialize(AdManager::storeID, false);
        return s;
    }
    Recorder recorder;
};

}  // namespace

TEST_F(Ads, ReadinessFollowsTheChosenBehaviour) {
    struct Case {
        kv::AdBehaviour behaviour;
        bool ready;
        kv::AdResult rewardedEnds;  // after the whole countdown
    };
    // Readiness and outcome are separate: Never reports no ad yet still answers a show() with
    // Failed, while Fail looks ready and gives Failed only as its result. A caller that waits for
    // an answer gets one in each of the three cases.
    const Case cases[] = {
        {kv::AdBehaviour::Ready, true, kv::AdResult::Finished},
        {kv::AdBehaviour::Never, false, kv::AdResult::Failed},
        {kv::AdBehaviour::Fail, true, kv::AdResult::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        // The recorder is shared by the three passes, so the end noted in the pass before has to
        // go.
        recorder.finished.clear();
        auto ads = houseAds(c.behaviour);
        seconds(1);
        EXPECT_EQ(ads->isReady(AdManager::videoID), c.ready);
        EXPECT_EQ(ads->isReady(AdManager::rewardedID), c.ready);
        EXPECT_FALSE(ads->isReady("Banner_Android")) << "an unknown placement never fills";

        ads->show(AdManager::rewardedID);
        EXPECT_TRUE(recorder.finished.empty()) << "the end is reported after show() returns";
        seconds(HouseAdCatalogue::kRewardedSeconds + 1);
        EXPECT_EQ(recorder.finished, (std::vector<Finish>{{AdManager::rewardedID, c.rewardedEnds}}));
        EXPECT_EQ(ads->panel(), nullptr);
        // Detached before the next pass attaches the same recorder to a new service.
        ads->removeListener(recorder);
    }
}

TEST_F(Ads, ARewardedAdFinishesAfterItsCountdownAndFillsAgainLater) {
    auto ads = houseAds(kv::AdBehaviour::Ready);
    ads->show(AdManager::rewardedID);
    ASSERT_NE(ads->panel(), nullptr);
    EXPECT_TRUE(ads->panel()->persistent()) << "an ad up over a scene change stays up";
    EXPECT_EQ(ads->panel()->findChild(HouseAdPanel::kSkipButtonName), nullptr) << "rewarded ads cannot be skipped";
    EXPECT_FALSE(ads->isReady(AdManager::videoID)) << "one ad on screen at a time";

    // Stops half a second before the end of the countdown. The following second carries the clock
    // half a second past it, so the report must fall between the two checks.
    seconds(HouseAdCatalogue::kRewardedSeconds - 0.5);
    EXPECT_TRUE(recorder.finished.empty());
    seconds(1);
    ASSERT_EQ(recorder.finished, (std::vector<Finish>{{AdManager::rewardedID, kv::AdResult::Finished}}));

    EXPECT_FALSE(ads->isReady(AdManager::rewardedID));
    EXPECT_TRUE(ads->isReady(AdManager::videoID)) << "each placement refills on its own";
    // About half a second of the refill has already run, so this wait ends about half a second
    // short of it, and the next 1.5 seconds go about one second beyond.
    seconds(HouseAdCatalogue::kRefillSeconds - 1);
    EXPECT_FALSE(ads->isReady(AdManager::rewardedID));
    seconds(1.5);
    EXPECT_TRUE(ads->isReady(AdManager::rewardedID));
}

TEST_F(Ads, TheSkipButtonEndsAnInterstitialAsSkipped) {
    auto ads = houseAds(kv::AdBehaviour::Ready);
    ads->show(AdManager::videoID);
    frames(2);
    ASSERT_NE(ads->panel(), nullptr);
    kv::Object* skip = ads->panel()->findChild(HouseAdPanel::kSkipButtonName);
    ASSERT_NE(skip, nullptr);
    // press() tells whether the button took the press, so a disabled skip button fails here and
    // not later as a missing report.
    ASSERT_TRUE(skip->get<kv::Button>()->press());
    frames(1);
    EXPECT_EQ(recorder.finished, (std::vector<Finish>{{AdManager::videoID, kv::AdResult::Skipped}}));
    EXPECT_EQ(ads->panel(), nullptr);
    EXPECT_EQ(rt.findByName(HouseAdPanel::kObjectName), nullptr);
    // Long enough for the full countdown to have run out, had it gone on after the skip.
    seconds(HouseAdCatalogue::kInterstitialSeconds + 1);
    EXPECT_EQ(recorder.finished.size(), 1u) << "a skipped ad does not finish a second time";
}

TEST_F(Ads, EachAdInTurnShowsItsOwnPictureFromTheGame) {
    registerTemplates(rt);
    auto ads = houseAds(kv::AdBehaviour::Ready);
    std::set<std::string> drawn;
    // Relies on the service showing the ads in catalogue order from the first one on, one per
    // showing.
    for (const auto& ad : HouseAdCatalogue::ads()) {
        SCOPED_TRACE(ad.creative.headline);
        ads->show(AdManager::videoID);
        frames(1);
        ASSERT_NE(ads->panel(), nullptr);
        kv::Object* picture = ads->panel()->findChild(ad.art);
        ASSERT_NE(picture, nullptr) << "the picture of another ad, or none";
        ASSERT_NE(picture->get<kv::UiPicture>(), nullptr);
        EXPECT_FALSE(picture->get<kv::UiPicture>()->shapes.empty());
        // A set drops repeats, so the final size equals the catalogue's only if no two ads share a
        // picture.
        drawn.insert(ad.art);
        ads->panel()->findChild(HouseAdPanel::kSkipButtonName)->get<kv::Button>()->press();
        // The skipped placement has to refill before the next show(), or the following pass would
        // find no panel.
        seconds(HouseAdCatalogue::kRefillSeconds + 1);
    }
    EXPECT_EQ(drawn.size(), HouseAdCatalogue::ads().size()) << "every ad has a picture of its own";
}

TEST_F(Ads, OneManagerSurvivesSceneLoadsAndTracksRewardedReadiness) {
    auto scripted = std::make_shared<ScriptedAdService>();
    AdManager::useService(rt, scripted);
    // Both scenes add a manager, so loading the second one brings a copy face to face with the
    // survivor of the first.
    for (int build : {1, 2}) rt.registerScene(build, "WithAds", [](kv::Runtime& r) { AdManager::AddToScene(r); });
    rt.loadSceneNow(1);
    frames(1);
    AdManager* first = AdManager::shared(rt).instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(game().crossSceneValues.rewardedAdReady);

    rt.loadSceneNow(2);
    // Gives the surplus copy time to remove itself before the managers are counted.
    frames(2);
    EXPECT_EQ(AdManager::shared(rt).instance.get(), first);
    EXPECT_EQ(rt.findComponents<AdManager>().size(), 1u);
    EXPECT_EQ(scripted->listeners.size(), 1u) << "the copy that removed itself never listened";

    // The manager reads readiness again while frames run, so the change arrives in the cross-scene
    // value without any call from the test.
    scripted->ready = false;
    frames(1);
    EXPECT_FALSE(game().crossSceneValues.rewardedAdReady);
}

TEST_F(Ads, EveryEndOfARewardedAdReachesTheManagerAndOnlyAFinishedOnePays) {
    auto scripted = std::make_shared<ScriptedAdService>();
    AdManager::useService(rt, scripted);
    // The reward depends on where the ad is watched, so the manager runs in a scene named
    // WorldMap, for which kWorldMapReward is expected.
    rt.registerScene(2, "WorldMap", [](kv::Runtime& r) { AdManager::AddToScene(r); });
    rt.loadSceneNow(2);
    frames(1);
    struct Case {
        kv::AdResult result;
        const char* log;
        int paid;
    };
    const Case cases[] = {
        {kv::AdResult::Failed, "Fallo en cargar la publicidad", 0},
        {kv::AdResult::Skipped, "Se salto la publicidad", 0},
        {kv::AdResult::Finished, "Se completo bien la publicidad", AdManager::kWorldMapReward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        // Taken anew in each pass, so the payment is measured per outcome: failed and skipped add
        // 0, finished adds the reward.
        int before = game().record.platino;
        game().crossSceneValues.PLGanado = 700;  // the world map pays its own amount, whatever the last level paid
        AdManager::ShowRewardedAd(rt);
        ASSERT_EQ(scripted->shown.back(), AdManager::rewardedID);
        // The scripted service calls its listeners directly, so log and payment can be checked
        // without running a frame.
        scripted->finish(AdManager::rewardedID, c.result);
        EXPECT_TRUE(kv::Trace::get().hasLog(c.log));
        EXPECT_EQ(game().record.platino, before + c.paid);
    }
    EXPECT_EQ(rt.prefs().getInt("platino"), game().record.platino) << "the payment is saved";
}

TEST_F(Ads, AnAdFreePlayerSeesNoInterstitialButStillGetsRewardedAds) {
    auto scripted = std::make_shared<ScriptedAdService>();
    AdManager::useService(rt, scripted);
    AdManager::AddToScene(rt);
    // A user value of 1 marks the ad-free player. It holds back the interstitial only, as the
    // player asks for a rewarded ad himself.
    game().record.user = 1;
    AdManager::ShowStandardAd(rt);
    EXPECT_TRUE(scripted->shown.empty());
    AdManager::ShowRewardedAd(rt);
    EXPECT_EQ(scripted->shown, (std::vector<std::string>{AdManager::rewardedID}));
    game().record.user = 0;
    AdManager::ShowStandardAd(rt);
    EXPECT_EQ(scripted->shown.back(), AdManager::videoID);
    // Two showings are on the list by now, one rewarded and one interstitial; the count must stay
    // at 2 for both kinds.
    scripted->ready = false;
    AdManager::ShowStandardAd(rt);
    AdManager::ShowRewardedAd(rt);
    EXPECT_EQ(scripted->shown.size(), 2u) << "nothing is shown while no ad is ready";
}
