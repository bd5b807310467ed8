#include "online/HouseAdCatalogue.h"
#include "online/AdManager.h"
#include "online/HouseAdPanel.h"
#include "platform/ads/HouseAdService.h"

std::shared_ptr<kv::HouseAdService> HouseAdCatalogue::makeService(kv::AdBehaviour behaviour) {
    auto service = kv::HouseAdService::create(behaviour);
    service->setPanelOpener(HouseAdPanel::open);
    service->addPlacement(AdManager::videoID, {kInterstitialSeconds, true, kRefillSeconds});
    service->addPlacement(AdManager::rewardedID, {kRewardedSeconds, false, kRefillSeconds});
    service->setCreatives({
        {"The HexaCannon", {"Charge the beam, let go,", "and sweep a whole wave away."}, kv::Color::bytes(0, 119, 241)},
        {"Six worlds, six bosses", {"From Earth to Gliese 581d:", "90 levels between you and the end."}, kv::Color::bytes(215, 3, 143)},
        {"Open a black hole", {"Drop a HexaBomb on the swarm", "and watch it fall in."}, kv::Color::bytes(126, 64, 255)},
        {"Build the factories", {"Fresh shields and HexaBombs", "every three hours."}, kv::Color::bytes(255, 170, 0)},
        {"Raise the shield", {"One press of the red button", "and nothing gets through."}, kv::Color::bytes(230, 40, 40)},
    });
    return service;
}
