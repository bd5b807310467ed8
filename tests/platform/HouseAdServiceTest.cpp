// The house-ad service on its own: it shows nothing without the game's panel,
// hands the panel the creatives in turn with the placement's format, and
// reports each showing's end once.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/RuntimeFixture.h"
#include "platform/ads/HouseAdService.h"

namespace {

// Plays both sides of a kv::HouseAdService, the listener and the game's panel, and steps time with
// the runtime's frames. A showing goes from show() to the opener set by usePanel(), which keeps
// the service's done callback in end. The test calls end to close the ad, and the result comes
// back to the recorder. Without usePanel() no opener is set, which is the failing case.
struct Recorder : kv::AdListener {
    std::vector<std::string> started;
    std::vector<kv::AdResult> finished;
    void onAdStart(const std::string& placement) override { started.push_back(placement); }
    void onAdFinish(const std::string&, kv::AdResult result) override { finished.push_back(result); }
};

class HouseAds : public RuntimeTest {
protected:
    HouseAds() {
        // The 5 comes back to the opener as countdownSeconds; the 30.5 s waits below run just past
        // the 30.
        ads->addPlacement("video", {5, true, 30});
        ads->setCreatives({{"First", {}, {}}, {"Second", {}, {}}});
        ads->addListener(recorder);
        ads->initialize("test", true);
    }
    // A stand-in for the game's panel: it stays up until the test ends it.
    void usePanel() {
        ads->setPanelOpener([this](kv::Runtime& r, const kv::HouseAdCreative& creative, const kv::HouseAdFormat& format,
                                   std::function<void(kv::AdResult)> done) {
            headlines.push_back(creative.headline);
            countdowns.push_back(format.countdownSeconds);
            // Each showing overwrites the last callback, so end belongs to the newest ad.
            end = std::move(done);
            return r.create("Panel").ref();
        });
    }

    std::shared_ptr<kv::HouseAdService> ads = kv::HouseAdService::create();
    Recorder recorder;
    std::vector<std::string> headlines;
    std::vector<int> countdowns;
    std::function<void(kv::AdResult)> end;
};

}  // namespace

TEST_F(HouseAds, WithoutTheGamesPanelEveryShowingFails) {
    ASSERT_TRUE(ads->isReady("video"));
    ads->show("video");
    EXPECT_TRUE(recorder.finished.empty()) << "the end is reported after show() returns";
    // The result is delivered by the frame loop, so one frame has to run before it can be checked.
    frames(1);
    EXPECT_EQ(recorder.finished, std::vector<kv::AdResult>{kv::AdResult::Failed});
    EXPECT_TRUE(recorder.started.empty());
    EXPECT_EQ(ads->panel(), nullptr);
}

TEST_F(HouseAds, ThePanelGetsTheCreativesInTurnAndItsEndIsReportedOnce) {
    usePanel();
    // Two creatives and three rounds: the third must wrap round to "First".
    for (const char* headline : {"First", "Second", "First"}) {
        SCOPED_TRACE(headline);
        ads->show("video");
        // Stops here if no panel opened, before headlines.back() could read an empty vector.
        ASSERT_NE(ads->panel(), nullptr);
        EXPECT_EQ(headlines.back(), headline);
        EXPECT_FALSE(ads->isReady("video")) << "one ad on screen at a time";
        end(kv::AdResult::Skipped);
        // A second call with a different result shows which one counts: three Skipped and no
        // Finished at the end mean the first call wins.
        end(kv::AdResult::Finished);
        EXPECT_EQ(ads->panel(), nullptr);
        EXPECT_FALSE(ads->isReady("video")) << "a placement refills a while after a showing";
        seconds(30.5);
        EXPECT_TRUE(ads->isReady("video"));
    }
    EXPECT_EQ(countdowns, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(recorder.started.size(), 3u);
    EXPECT_EQ(recorder.finished, std::vector<kv::AdResult>(3, kv::AdResult::Skipped));
}
