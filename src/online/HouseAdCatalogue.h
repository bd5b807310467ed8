#pragma once
// The game's own house ads: what they promote, the picture each one shows,
// how each placement shows and the panel they are shown on.
#include <memory>
#include <string>
#include <vector>
#include "platform/ads/AdBehaviour.h"
#include "platform/ads/HouseAdCreative.h"

namespace kv { class HouseAdService; }

class HouseAdCatalogue {
public:
    static constexpr int kInterstitialSeconds = 5;
    static constexpr int kRewardedSeconds = 10;
    static constexpr double kRefillSeconds = 30;

    struct Ad {
        kv::HouseAdCreative creative;
        const char* art;  // the template of its picture
    };
    // Every ad, in the order they are shown. The copy says what the shop
    // sells and the game does, no more.
    static const std::vector<Ad>& ads();
    // The picture template of a creative of the catalogue; empty for another.
    static std::string artOf(const kv::HouseAdCreative& creative);

    static std::shared_ptr<kv::HouseAdService> makeService(kv::AdBehaviour behaviour);
};
