#pragma once
// Full-screen ads: interstitials between screens for players who are not
// ad-free, and rewarded videos that pay platinum. One manager lives for the
// whole run; a copy brought by a later scene removes itself.
#include <memory>
#include <string>
#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdListener.h"
#include "platform/core/Component.h"

namespace kv {
class AdService;
class Runtime;
}  // namespace kv
class MenuMusicPlayer;

class AdManager : public kv::Component, public kv::AdListener {
public:
    // The advertising game identifier: a setting of the build.
    static inline std::string storeID = "korvalis-house-ads";
    static inline const std::string videoID = "Interstitial_Android";
    static inline const std::string rewardedID = "Rewarded_Android";
    static inline bool testMode = false;

    static constexpr int kWorldMapReward = 100;  // platinum for a rewarded ad watched on the world map

    // What the ads keep for one game, in its GameState.
    struct Shared {
        std::shared_ptr<kv::AdService> service;  // none chosen yet
        kv::Ref<AdManager> instance;
        // The music player, paused over a rewarded video and resumed after any ad.
        kv::Ref<MenuMusicPlayer> menuMusicPlayer;
    };
    static Shared& shared(kv::Runtime& rt);

    // Puts a manager into the scene being assembled; every scene may call it.
    static void AddToScene(kv::Runtime& rt);

    ~AdManager() override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    // Shows an interstitial when the player is not ad-free and one is ready.
    // Callers pause the music first.
    static void ShowStandardAd(kv::Runtime& rt);
    // Pauses the music and shows a rewarded video when one is ready.
    static void ShowRewardedAd(kv::Runtime& rt);

    void onAdFinish(const std::string& placement, kv::AdResult result) override;

    // The advertising service of this game. Unless one was chosen, the first use
    // brings up the game's house ads in their normal behaviour.
    static kv::AdService& service(kv::Runtime& rt);
    static void useService(kv::Runtime& rt, std::shared_ptr<kv::AdService> service);
    // The game's house ads with the given behaviour (the --ads command-line flag).
    static void useHouseAds(kv::Runtime& rt, kv::AdBehaviour behaviour);

private:
    void unregister();
    void payRewardedAd();
    static void pauseMusic(kv::Runtime& rt);
    static void resumeMusic(kv::Runtime& rt);
    // The service this manager listens to, while it does.
    std::shared_ptr<kv::AdService> registeredWith_;
};
