/*
 * Connects the game to an advertising service and turns ad results into platinum and music
 * changes. The service and the one live manager sit in Shared, inside the game state. awake()
 * registers the manager as a listener, and update() publishes whether a rewarded ad is ready for
 * the world map to read. A shown ad reports back through onAdFinish(), which pays for a finished
 * rewarded ad and resumes the music. Because the service can be swapped during a run,
 * registeredWith_ remembers which one holds this listener.
 */
#include "online/AdManager.h"
#include "audio/MenuMusicPlayer.h"
#include "content/BossTable.h"
#include "content/SceneId.h"
#include "online/HouseAdCatalogue.h"
#include "platform/ads/HouseAdService.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "state/GameState.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

AdManager::Shared& AdManager::shared(kv::Runtime& rt) { return gameState(rt).part<Shared>(); }

kv::AdService& AdManager::service(kv::Runtime& rt) {
    Shared& s = shared(rt);
    // Built only when none has been set, so a service chosen earlier through useService() is kept.
    if (!s.service) s.service = HouseAdCatalogue::makeService(kv::AdBehaviour::Ready);
    return *s.service;
}

void AdManager::useService(kv::Runtime& rt, std::shared_ptr<kv::AdService> service) {
    Shared& s = shared(rt);
    AdManager* live = s.instance.get();
    // The manager leaves the old service before the new one replaces it; if someone else still
    // holds the old one, it must not go on reporting here.
    if (live && live->registeredWith_) live->registeredWith_->removeListener(*live);
    s.service = std::move(service);
    if (live) live->registeredWith_.reset();
    // With no live manager the service is just stored, and awake() registers with it and
    // initialises it later.
    if (s.service && live) {
        s.service->addListener(*live);
        live->registeredWith_ = s.service;
        s.service->initialize(storeID, testMode);
    }
}

void AdManager::useHouseAds(kv::Runtime& rt, kv::AdBehaviour behaviour) {
    useService(rt, HouseAdCatalogue::makeService(behaviour));
}

void AdManager::AddToScene(kv::Runtime& rt) { rt.create("AdManager").add<AdManager>(); }

void AdManager::awake() {
    Shared& s = shared(runtime());
    // Done before the duplicate check, so even a copy about to remove itself passes on the music
    // player of its scene.
    if (auto* m = MenuMusicPlayer::Find(runtime())) s.menuMusicPlayer = m->ref<MenuMusicPlayer>();
    // A duplicate leaves before it registers. Its registeredWith_ stays empty, so its own
    // unregister() disturbs neither the service nor the live manager.
    if (s.instance && s.instance.get() != this) {
        object().destroy();
        return;
    }
    s.instance = ref<AdManager>();
    object().dontDestroyOnLoad();
    kv::AdService& ads = service(runtime());
    ads.addListener(*this);
    // service() has filled s.service by now, so this keeps the very object the listener was added
    // to.
    registeredWith_ = s.service;
    ads.initialize(storeID, testMode);
}

void AdManager::update() {
    if (shared(runtime()).instance.get() != this) return;
    gameState(*this).crossSceneValues.rewardedAdReady = service(runtime()).isReady(rewardedID);
}

// A runtime torn down in one piece destroys its components without onDestroy.
AdManager::~AdManager() { unregister(); }

void AdManager::onDestroy() { unregister(); }

// May run twice for one manager, from onDestroy() and from the destructor. The second pass finds
// registeredWith_ empty and the instance no longer pointing here, so it changes nothing.
void AdManager::unregister() {
    if (registeredWith_) registeredWith_->removeListener(*this);
    registeredWith_.reset();
    kv::Ref<AdManager>& live = shared(runtime()).instance;
    if (live.raw() == this) live.reset();
}

void AdManager::ShowStandardAd(kv::Runtime& rt) {
    if (gameState(rt).record.user == 0 && service(rt).isReady(videoID)) service(rt).show(videoID);
}

void AdManager::ShowRewardedAd(kv::Runtime& rt) {
    // Checked before the music is paused, because without an ad there would be no result to resume
    // it.
    if (!service(rt).isReady(rewardedID)) return;
    pauseMusic(rt);
    service(rt).show(rewardedID);
}

void AdManager::onAdFinish(const std::string& placement, kv::AdResult result) {
    if (placement == rewardedID) {
        switch (result) {
        case kv::AdResult::Failed: kv::Log::info("Fallo en cargar la publicidad"); break;
        case kv::AdResult::Skipped: kv::Log::info("Se salto la publicidad"); break;
        case kv::AdResult::Finished:
            kv::Log::info("Se completo bien la publicidad");
            payRewardedAd();
            ProgressSaver::Save_platino(runtime());
            break;
        }
        // Resumed after a failed or skipped ad as well, since ShowRewardedAd() paused the music
        // before the outcome was known.
        resumeMusic(runtime());
    } else if (placement == videoID) {
        switch (result) {
        case kv::AdResult::Failed: kv::Log::info("Fallo en cargar la intersticial"); break;
        case kv::AdResult::Skipped: kv::Log::info("Se salto la intersticial"); break;
        case kv::AdResult::Finished: kv::Log::info("Se completo bien la intersticial"); break;
        }
        resumeMusic(runtime());
    }
}

// On the world map an ad pays the fixed kWorldMapReward. Elsewhere it pays PLGanado and then
// doubles that value: with 300 platinum and PLGanado at 40, the record goes to 340 and PLGanado to
// 80.
void AdManager::payRewardedAd() {
    ProgressRecord& record = gameState(*this).record;
    CrossSceneState& values = gameState(*this).crossSceneValues;
    if (runtime().activeScene() == scene::WorldMap) {
        record.platino = saturatingAdd(record.platino, kWorldMapReward);
        return;
    }
    // The world map's own scene number and the boss levels earn no second payment.
    if (values.escenaActiva == scene::WorldMap || scene::isBoss(values.escenaActiva)) return;
    record.platino = saturatingAdd(record.platino, values.PLGanado);
    values.PLGanado = saturatingAdd(values.PLGanado, values.PLGanado);
}

namespace {
// The music player taken on creation, or the live one if that copy has gone.
MenuMusicPlayer* music(kv::Runtime& rt) {
    if (auto* m = AdManager::shared(rt).menuMusicPlayer.get()) return m;
    return MenuMusicPlayer::Find(rt);
}
}  // namespace

void AdManager::pauseMusic(kv::Runtime& rt) {
    if (auto* m = music(rt)) m->PauseMusic();
}

void AdManager::resumeMusic(kv::Runtime& rt) {
    if (auto* m = music(rt)) m->UnPauseMusic();
}
