#pragma once
// The game's own house ads: what they promote, how each placement shows and
// the panel they are shown on.
#include <memory>
#include "platform/ads/AdBehaviour.h"

namespace kv { class HouseAdService; }

class HouseAdCatalogue {
public:
    static constexpr int kInterstitialSeconds = 5;
    static constexpr int kRewardedSeconds = 10;
    static constexpr double kRefillSeconds = 30;

    static std::shared_ptr<kv::HouseAdService> makeService(kv::AdBehaviour behaviour);
};
