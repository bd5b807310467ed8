#pragma once
// How one house-ad placement is shown.
namespace kv {

struct HouseAdFormat {
    int countdownSeconds = 5;  // the panel stays this long, then the ad counts as finished
    bool skippable = false;    // a skip button ends it early (reported as skipped)
    double refillSeconds = 30; // not ready again until this long after a showing ends
};

}  // namespace kv
