#pragma once
// The full-screen panel of one house ad: the creative, a countdown and, for
// skippable placements, a skip button. It survives scene loads, so an ad shown
// just before a screen change stays up over the next screen.
#include <functional>
#include "platform/ads/AdResult.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/ads/HouseAdFormat.h"
#include "platform/core/Component.h"

namespace kv {

class HouseAdPanel : public Component {
public:
    static constexpr const char* kObjectName = "HouseAdPanel";
    static constexpr const char* kSkipButtonName = "AdSkipButton";
    // Above every screen's canvas.
    static constexpr int kSortingOrder = 30000;

    // Puts a panel up in rt; `done` is told once how it ended.
    static Ref<Object> open(Runtime& rt, const HouseAdCreative& creative, const HouseAdFormat& format,
                            std::function<void(AdResult)> done);

    void start() override;
    void update() override;
    int secondsLeft() const { return secondsLeft_; }
    // The skip button's handler.
    void Skip();

private:
    Routine countdown();
    void showSecondsLeft();
    void close(AdResult result);

    Ref<Object> countdownText_;
    Ref<Object> timeRing_;  // drains as the countdown runs
    double shownFor_ = 0;
    HouseAdFormat format_;
    std::function<void(AdResult)> done_;
    int secondsLeft_ = 0;
    bool closed_ = false;
};

}  // namespace kv
