#include "online/HouseAdCatalogue.h"
#include "content/Palette.h"
#include "online/AdManager.h"
#include "online/HouseAdPanel.h"
#include "platform/ads/HouseAdService.h"

std::shared_ptr<kv::HouseAdService> HouseAdCatalogue::makeService(kv::AdBehaviour behaviour) {
    auto service = kv::HouseAdService::create(behaviour);
    service->setPanelOpener(HouseAdPanel::open);
    service->addPlacement(AdManager::videoID, {kInterstitialSeconds, true, kRefillSeconds});
    service->addPlacement(AdManager::rewardedID, {kRewardedSeconds, false, kRefillSeconds});
    service->setCreatives({
        {"The HexaCannon", {"Charge the beam, let go,", "and sweep a whole wave away."}, Palette::Ads::cannon},
        {"Six worlds, six bosses", {"From Earth to Gliese 581d:", "90 levels between you and the end."}, Palette::Ads::worlds},
        {"Open a black hole", {"Drop a HexaBomb on the swarm", "and watch it fall in."}, Palette::Ads::blackHole},
        {"Build the factories", {"Fresh shields and HexaBombs", "every three hours."}, Palette::Ads::factories},
        {"Raise the shield", {"One press of the red button", "and nothing gets through."}, Palette::Ads::shield},
    });
    return service;
}
