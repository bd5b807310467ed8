/*
 * Holds the ads and sets up the service that shows them. The service is handed the creatives
 * without their pictures, so when it opens a panel the picture is looked up again through the
 * creative's headline.
 */
#include "online/HouseAdCatalogue.h"
#include "content/Palette.h"
#include "content/TemplateNames.h"
#include "online/AdManager.h"
#include "online/HouseAdPanel.h"
#include "platform/ads/HouseAdService.h"

// The list is built on the first call and lives until the program ends, so returned references
// stay valid. Figures in the copy, such as 3 shields or 3.5 s, are plain text and do not follow a
// change to the game's rules.
const std::vector<HouseAdCatalogue::Ad>& HouseAdCatalogue::ads() {
    static const std::vector<Ad> all = {
        {{"The HexaCannon",
          {"Press HEXA when it glows, then touch:", "its beam cuts through every rock", "in its path. Unlock it in the shop",
           "and the ads between screens end."},
          Palette::Ads::cannon},
         templates::AdArtCannon},
        {{"Six bosses await", {"From Earth to Gliese 581d,", "90 levels stand between you", "and the end."},
          Palette::Ads::worlds},
         templates::AdArtWorlds},
        {{"Open a black hole", {"Press BOMB, then touch the swarm:", "the black hole pulls in", "the rocks around it."},
          Palette::Ads::blackHole},
         templates::AdArtBlackHole},
        {{"Two factories",
          {"The shields factory makes 3 shields,", "the bomb factory 1 HexaBomb:", "claim them every three hours."},
          Palette::Ads::factories},
         templates::AdArtFactories},
        {{"Raise the shield",
          {"Each press of the red button", "spends one shield. For 3.5 s, and", "a second more with each upgrade,",
           "every rock that touches it breaks."},
          Palette::Ads::shield},
         templates::AdArtShield},
    };
    return all;
}

std::string HouseAdCatalogue::artOf(const kv::HouseAdCreative& creative) {
    for (const Ad& ad : ads())
        if (ad.creative.headline == creative.headline) return ad.art;
    return {};
}

std::shared_ptr<kv::HouseAdService> HouseAdCatalogue::makeService(kv::AdBehaviour behaviour) {
    auto service = kv::HouseAdService::create(behaviour);
    // The opener captures nothing, so it does not depend on the life of any object here.
    service->setPanelOpener([](kv::Runtime& rt, const kv::HouseAdCreative& creative, const kv::HouseAdFormat& format,
                               std::function<void(kv::AdResult)> done) {
        return HouseAdPanel::open(rt, creative, format, std::move(done), artOf(creative));
    });
    service->addPlacement(AdManager::videoID, {kInterstitialSeconds, true, kRefillSeconds});
    service->addPlacement(AdManager::rewardedID, {kRewardedSeconds, false, kRefillSeconds});
    std::vector<kv::HouseAdCreative> creatives;
    for (const Ad& ad : ads()) creatives.push_back(ad.creative);
    service->setCreatives(std::move(creatives));
    return service;
}
