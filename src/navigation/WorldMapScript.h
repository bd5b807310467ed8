#pragma once
// The world map: shields and platinum, one button per world leading to its
// level select, options and back, a shield for platinum, a rewarded ad for
// platinum with its reward panel, and the way into the shop, whose panel
// lives in the same scene.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;
class BackendManager;
class MenuMusicPlayer;
namespace kv {
class Object;
}

class WorldMapScript : public kv::Component {
public:
    static constexpr int kShieldPrice = 500;  // platinum for one shield
    static constexpr double kRewardPanelDelay = 0.5;
    static constexpr double kShopSeconds = 0.9;
    kv::Ref<SoundEffectPlayer> soundEffects;
    kv::Ref<MenuMusicPlayer> worldMapMusic;
    kv::Ref<BackendManager> backendManager;

    kv::Ref<kv::Object> shieldsText;
    kv::Ref<kv::Object> platinumText;
    kv::Ref<kv::Object> worldMapCanvas;
    kv::Ref<kv::Object> animatedArm;
    kv::Ref<kv::Object> rewardCanvas;
    kv::Ref<kv::Object> canvasShop;
    kv::Ref<kv::Object> platinumItem;
    kv::Ref<kv::Object> hexaItem;
    kv::Ref<kv::Object> cannonItem;
    kv::Ref<kv::Object> platinumTab;
    kv::Ref<kv::Object> hexaTab;
    kv::Ref<kv::Object> cannonTab;
    kv::Ref<kv::Object> infoText;
    kv::Ref<kv::Object> platinumTabInner;
    kv::Ref<kv::Object> hexaTabInner;
    kv::Ref<kv::Object> cannonTabInner;

    void awake() override;
    void start() override;
    void update() override;

    void BackButton();
    void OptionsButton();
    void EarthButton();
    void MoonButton();
    void MarsButton();
    void JupiterButton();
    void Kepler186fButton();
    void Gliese581dButton();
    // One shield for kShieldPrice platinum; refused with "ner" when the platinum is short.
    void ShieldButton();
    void PlatinumButton();
    void OkButton();
    void OpenShopButton();
    void CloseShopButton();
    void OpenShopOnHexaTab();
    void ZF_RT();
    void ZT_RF();

    void GoToHub();
    void GoToOptions();
    void GoToEarthLevels();
    void GoToMoonLevels();

private:
    void go(int scene);
    MenuMusicPlayer* music() const;
    // Map or shop in front; the shop's seven parts grow to (or shrink from) full width.
    void showShop(bool on);
    void tweenShopWidth(float to);
};
