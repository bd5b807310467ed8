#pragma once
// The full-screen panel of one house ad, in the game's look: the creative, a
// countdown and, for skippable placements, a skip button. It survives scene
// loads, so an ad shown just before a screen change stays up over the next
// screen. The house-ad service opens it for every showing.
#include <functional>
#include <string>
#include "platform/ads/AdResult.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/ads/HouseAdFormat.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HouseAdPanel : public kv::Component {
public:
    // The bot and the tests find the panel and its skip button by these names.
    static constexpr const char* kObjectName = "HouseAdPanel";
    static constexpr const char* kSkipButtonName = "AdSkipButton";
    // Above every screen's canvas.
    static constexpr int kSortingOrder = 30000;

    static constexpr kv::Vec2 kPictureSize{900, 520};

    // Puts a panel up in rt; `done` is told once how it ended. `art` names the
    // template of the creative's picture (the game's scenes register them).
    static kv::Ref<kv::Object> open(kv::Runtime& rt, const kv::HouseAdCreative& creative,
                                    const kv::HouseAdFormat& format, std::function<void(kv::AdResult)> done,
                                    const std::string& art = {});

    void start() override;
    void update() override;
    int secondsLeft() const { return secondsLeft_; }
    // The skip button's handler.
    void Skip();

private:
    kv::Routine countdown();
    void showSecondsLeft();
    void close(kv::AdResult result);

    kv::Ref<kv::Object> countdownText_;
    kv::Ref<kv::Object> timeRing_;  // drains as the countdown runs
    double shownFor_ = 0;
    kv::HouseAdFormat format_;
    std::function<void(kv::AdResult)> done_;
    int secondsLeft_ = 0;
    bool closed_ = false;
};
