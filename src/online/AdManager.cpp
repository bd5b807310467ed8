#include "online/AdManager.h"
#include "audio/asScript.h"
#include "content/BossTable.h"
#include "content/SceneId.h"
#include "online/HouseAdCatalogue.h"
#include "platform/ads/HouseAdService.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/Player.h"
#include "state/ProcessState.h"
#include "state/SLM.h"
#include "state/SaturatingAdd.h"

namespace {
std::shared_ptr<kv::AdService> g_service;
}  // namespace

kv::AdService& AdManager::service() {
    if (!g_service) g_service = HouseAdCatalogue::makeService(kv::AdBehaviour::Ready);
    return *g_service;
}

void AdManager::useService(std::shared_ptr<kv::AdService> s) {
    AdManager* live = instance.get();
    if (g_service && live) g_service->removeListener(*live);
    g_service = std::move(s);
    if (g_service && live) {
        g_service->addListener(*live);
        g_service->initialize(storeID, testMode);
    }
}

void AdManager::useHouseAds(kv::AdBehaviour behaviour) { useService(HouseAdCatalogue::makeService(behaviour)); }

kv::Ref<AdManager> AdManager::instance;
kv::Ref<asScript> AdManager::asCOF;

namespace {
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&AdManager::resetToProcessStart);
}  // namespace

void AdManager::resetToProcessStart() {
    if (AdManager* live = instance.get()) live->unregister();
    instance.reset();
    asCOF.reset();
    g_service.reset();
}

void AdManager::AddToScene(kv::Runtime& rt) { rt.create("AdManager").add<AdManager>(); }

void AdManager::awake() {
    if (auto* m = asScript::Find()) asCOF = m->ref<asScript>();
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = ref<AdManager>();
    object().dontDestroyOnLoad();
    service().addListener(*this);
    registered_ = true;
    service().initialize(storeID, testMode);
}

void AdManager::update() {
    if (instance.get() != this) return;
    Controlador::rewardedAdReady = service().isReady(rewardedID);
}

// A runtime torn down in one piece destroys its components without onDestroy.
AdManager::~AdManager() { unregister(); }

void AdManager::onDestroy() { unregister(); }

void AdManager::unregister() {
    if (registered_ && g_service) g_service->removeListener(*this);
    registered_ = false;
    if (instance.raw() == this) instance.reset();
}

void AdManager::ShowStandardAd() {
    if (Player::user == 0 && service().isReady(videoID)) service().show(videoID);
}

void AdManager::ShowRewardedAd() {
    if (!service().isReady(rewardedID)) return;
    pauseMusic();
    service().show(rewardedID);
}

void AdManager::onAdFinish(const std::string& placement, kv::AdResult result) {
    if (placement == rewardedID) {
        switch (result) {
        case kv::AdResult::Failed: kv::Log::info("Fallo en cargar la publicidad"); break;
        case kv::AdResult::Skipped: kv::Log::info("Se salto la publicidad"); break;
        case kv::AdResult::Finished:
            kv::Log::info("Se completo bien la publicidad");
            payRewardedAd();
            SLM::Save_platino();
            break;
        }
        resumeMusic();
    } else if (placement == videoID) {
        switch (result) {
        case kv::AdResult::Failed: kv::Log::info("Fallo en cargar la intersticial"); break;
        case kv::AdResult::Skipped: kv::Log::info("Se salto la intersticial"); break;
        case kv::AdResult::Finished: kv::Log::info("Se completo bien la intersticial"); break;
        }
        resumeMusic();
    }
}

void AdManager::payRewardedAd() {
    if (runtime().activeScene() == scene::WorldMap) {
        Player::platino = saturatingAdd(Player::platino, kWorldMapReward);
        return;
    }
    // The world map's own scene number and the boss levels earn no second payment.
    if (Controlador::escenaActiva == scene::WorldMap || scene::isBoss(Controlador::escenaActiva)) return;
    Player::platino = saturatingAdd(Player::platino, Controlador::PLGanado);
    Controlador::PLGanado = saturatingAdd(Controlador::PLGanado, Controlador::PLGanado);
}

namespace {
// The music player taken on creation, or the live one if that copy has gone.
asScript* music() {
    if (auto* m = AdManager::asCOF.get()) return m;
    return asScript::Find();
}
}  // namespace

void AdManager::pauseMusic() {
    if (auto* m = music()) m->PauseMusic();
}

void AdManager::resumeMusic() {
    if (auto* m = music()) m->UnPauseMusic();
}
