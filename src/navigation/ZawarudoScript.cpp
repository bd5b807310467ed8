#include "navigation/ZawarudoScript.h"
#include <string>
#include "audio/FXManager0.h"
#include "audio/asScript.h"
#include "online/AdManager.h"
#include "online/LayoutWidgets.h"
#include "online/PFManager.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/Player.h"
#include "state/SLM.h"
#include "state/SaturatingAdd.h"
#include "content/SceneId.h"

void ZawarudoScript::awake() {
    if (asScript* m = asScript::Find()) asZawarudo = m->ref<asScript>();
    pfManager = PFManager::Instance;
}

void ZawarudoScript::start() {
    if (asScript* m = music()) m->UnPauseMusic();
    fxmanager0 = FXManager0::Take();
    Controlador::leaderboardLlamado = false;
    if (Controlador::llamasteShop) {
        LlamarShopHexa();
        Controlador::llamasteShop = false;
    }
}

void ZawarudoScript::update() {
    LayoutWidgets::set(textoEscudos, std::to_string(Player::escudos));
    LayoutWidgets::set(textoPlatinum, std::to_string(Player::platino));
}

asScript* ZawarudoScript::music() const {
    // The copy taken on creation may have been a duplicate that removed itself.
    if (asScript* m = asZawarudo.get()) return m;
    return asScript::Find();
}

void ZawarudoScript::playFX(const char* name) {
    if (FXManager0* fx = fxmanager0.get()) fx->PlaySoundFX(name);
}

void ZawarudoScript::go(int scene) {
    playFX("buttonFX");
    runtime().loadScene(scene);
}

void ZawarudoScript::BackButton() { Escena1(); }
void ZawarudoScript::OptionsButton() { Escena3(); }
void ZawarudoScript::EarthButton() { Escena4(); }
void ZawarudoScript::MoonButton() { Escena5(); }
void ZawarudoScript::MarsButton() { go(scene::MarsSelect); }
void ZawarudoScript::JupiterButton() { go(scene::CallistoSelect); }
void ZawarudoScript::Kepler186fButton() { go(scene::KeplerSelect); }
void ZawarudoScript::Gliese581dButton() { go(scene::GlieseSelect); }

void ZawarudoScript::Escena1() { go(scene::Hub); }
void ZawarudoScript::Escena3() { go(scene::Options); }
void ZawarudoScript::Escena4() { go(scene::EarthSelect); }
void ZawarudoScript::Escena5() { go(scene::MoonSelect); }

void ZawarudoScript::ShieldButton() {
    // No purchase may drive a currency below zero.
    if (Player::platino < kShieldPrice) {
        playFX("ner");
        return;
    }
    playFX("buttonFX");
    Player::escudos = saturatingAdd(Player::escudos, 1);
    Player::platino -= kShieldPrice;
    SLM::Save_escudos();
    SLM::Save_platino();
}

void ZawarudoScript::PlatinumButton() {
    playFX("buttonFX");
    if (!Controlador::rewardedAdReady) return;
    AdManager::ShowRewardedAd();
    // The ads manager pays the reward when the ad has been watched to the end.
    invoke("ZF_RT", kRewardPanelDelay, [this] { ZF_RT(); });
}

void ZawarudoScript::OkButton() {
    if (asScript* m = music()) m->UnPauseMusic();
    ZT_RF();
    if (PFManager::IsSignedIn()) PFManager::GuardarDataPF();
}

void ZawarudoScript::ZF_RT() {
    LayoutWidgets::show(canvasZawarudo, false);
    LayoutWidgets::show(brazoAnimado, false);
    LayoutWidgets::show(canvasRecompensa, true);
}

void ZawarudoScript::ZT_RF() {
    LayoutWidgets::show(canvasZawarudo, true);
    LayoutWidgets::show(brazoAnimado, true);
    LayoutWidgets::show(canvasRecompensa, false);
}

void ZawarudoScript::showShop(bool on) {
    LayoutWidgets::show(canvasZawarudo, !on);
    LayoutWidgets::show(brazoAnimado, !on);
    LayoutWidgets::show(canvasShop, on);
}

void ZawarudoScript::tweenShopWidth(float to) {
    for (const kv::Ref<kv::Object>* part :
         {&objetoPlatinum, &infoText, &pestanaPlatinum, &pestanaHexa, &pestanaCannon, &objetoHexa, &objetoCannon}) {
        kv::Object* o = part->get();
        if (!o) continue;
        kv::Vec3 s = o->localScale();
        runtime().tweens().scale(*o, {to, s.y, s.z}, kShopSeconds).setEase(kv::Ease::OutCubic);
    }
}

void ZawarudoScript::EntrarShopButton() {
    playFX("buttonFX");
    showShop(true);
    tweenShopWidth(1);
}

void ZawarudoScript::SalirShopButton() {
    playFX("buttonFX");
    showShop(false);
    tweenShopWidth(0);
}

void ZawarudoScript::LlamarShopHexa() {
    showShop(true);
    LayoutWidgets::show(objetoPlatinum, false);
    LayoutWidgets::show(objetoCannon, true);
    tweenShopWidth(1);
    for (const kv::Ref<kv::Object>* marker : {&PestanaPLinterior, &PestanaHXinterior})
        if (kv::Object* o = marker->get()) LayoutWidgets::colour(*o, kTabUnselected);
    if (kv::Object* o = PestanaCannoninterior.get()) LayoutWidgets::colour(*o, kTabSelected);
}
