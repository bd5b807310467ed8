#pragma once
// The world map: shields and platinum, one button per world leading to its
// level select, options and back, a shield for platinum, a rewarded ad for
// platinum with its reward panel, and the way into the shop, whose panel
// lives in the same scene.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class FXManager0;
class PFManager;
class asScript;
namespace kv {
class Object;
}

class ZawarudoScript : public kv::Component {
public:
    static constexpr int kShieldPrice = 500;  // platinum for one shield
    static constexpr double kRewardPanelDelay = 0.5;
    static constexpr double kShopSeconds = 0.9;
    kv::Ref<FXManager0> fxmanager0;
    kv::Ref<asScript> asZawarudo;
    kv::Ref<PFManager> pfManager;

    kv::Ref<kv::Object> textoEscudos;
    kv::Ref<kv::Object> textoPlatinum;
    kv::Ref<kv::Object> canvasZawarudo;
    kv::Ref<kv::Object> brazoAnimado;
    kv::Ref<kv::Object> canvasRecompensa;
    kv::Ref<kv::Object> canvasShop;
    kv::Ref<kv::Object> objetoPlatinum;
    kv::Ref<kv::Object> objetoHexa;
    kv::Ref<kv::Object> objetoCannon;
    kv::Ref<kv::Object> pestanaPlatinum;
    kv::Ref<kv::Object> pestanaHexa;
    kv::Ref<kv::Object> pestanaCannon;
    kv::Ref<kv::Object> infoText;
    kv::Ref<kv::Object> PestanaPLinterior;
    kv::Ref<kv::Object> PestanaHXinterior;
    kv::Ref<kv::Object> PestanaCannoninterior;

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
    void EntrarShopButton();
    void SalirShopButton();
    void LlamarShopHexa();
    void ZF_RT();
    void ZT_RF();

    void Escena1();
    void Escena3();
    void Escena4();
    void Escena5();

private:
    void go(int scene);
    asScript* music() const;
    // Map or shop in front; the shop's seven parts grow to (or shrink from) full width.
    void showShop(bool on);
    void tweenShopWidth(float to);
};
