/*
 * Drives a world map screen whose buttons change scene, trade platinum for shields, show a
 * rewarded ad or open the shop. Shields and platinum are held in the game state's record; the
 * buttons change them there and update() writes the current numbers to the labels each frame.
 * Three canvases share the screen, and the ZF_RT(), ZT_RF() and showShop() methods decide which is
 * active. start() has to run after awake(), since it uses the music reference taken there.
 */
#include "navigation/ZawarudoScript.h"
#include <string>
#include "audio/FXManager0.h"
#include "audio/asScript.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "online/AdManager.h"
#include "online/LayoutWidgets.h"
#include "online/PFManager.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/SLM.h"
#include "state/SaturatingAdd.h"

void ZawarudoScript::awake() {
    if (asScript* m = asScript::Find(runtime())) asZawarudo = m->ref<asScript>();
    pfManager = PFManager::shared(runtime()).Instance;
}

void ZawarudoScript::start() {
    if (asScript* m = music()) m->UnPauseMusic();
    fxmanager0 = FXManager0::Take(runtime());
    // Reset on each arrival at the map, because the flag lives in the game state and would
    // otherwise keep its value across scenes.
    gameState(*this).controlador.leaderboardLlamado = false;
    // The flag is lowered after the shop opens, so one request opens it once and the next visit
    // starts on the map.
    if (gameState(*this).controlador.llamasteShop) {
        LlamarShopHexa();
        gameState(*this).controlador.llamasteShop = false;
    }
}

void ZawarudoScript::update() {
    LayoutWidgets::set(textoEscudos, std::to_string(gameState(*this).record.escudos));
    LayoutWidgets::set(textoPlatinum, std::to_string(gameState(*this).record.platino));
}

// Falls back to a fresh search when the stored reference is empty; the result can still be null,
// so callers test it.
asScript* ZawarudoScript::music() const {
    // The copy taken on creation may have been a duplicate that removed itself.
    if (asScript* m = asZawarudo.get()) return m;
    return asScript::Find(runtime());
}

void ZawarudoScript::go(int scene) {
    FXManager0::play(fxmanager0, "buttonFX");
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
    // The step below captures the runtime and reaches the game state through it, without needing
    // this component.
    kv::Runtime& rt = runtime();
    // No purchase may drive a currency below zero.
    if (gameState(*this).record.platino < kShieldPrice) {
        FXManager0::play(fxmanager0, "ner");
        return;
    }
    FXManager0::play(fxmanager0, "buttonFX");
    // Adding the shield, taking the price and storing both form one step. At exactly 500 platinum
    // the purchase goes through and leaves 0; at 499 the check above refuses it.
    SLM::SaveStep(runtime(), [&rt] {
        gameState(rt).record.escudos = saturatingAdd(gameState(rt).record.escudos, 1);
        gameState(rt).record.platino -= kShieldPrice;
        SLM::Save_escudos(rt);
        SLM::Save_platino(rt);
    });
}

void ZawarudoScript::PlatinumButton() {
    FXManager0::play(fxmanager0, "buttonFX");
    // This flag is read before the ad is requested, so the reward panel is not scheduled when
    // there is nothing to watch.
    if (!gameState(*this).controlador.rewardedAdReady) return;
    AdManager::ShowRewardedAd(runtime());
    // The ads manager pays the reward when the ad has been watched to the end.
    invoke("ZF_RT", kRewardPanelDelay, [this] { ZF_RT(); });
}

// Leaves the reward panel: music resumes, the map returns, and a signed-in player's data is handed
// to PFManager.
void ZawarudoScript::OkButton() {
    if (asScript* m = music()) m->UnPauseMusic();
    ZT_RF();
    if (PFManager::IsSignedIn(runtime())) PFManager::GuardarDataPF(runtime());
}

void ZawarudoScript::ZF_RT() {
    kv::setActive(canvasZawarudo, false);
    kv::setActive(brazoAnimado, false);
    kv::setActive(canvasRecompensa, true);
}

// Undoes ZF_RT(). The arm is a separate object from the canvas, so both have to be switched each
// time.
void ZawarudoScript::ZT_RF() {
    kv::setActive(canvasZawarudo, true);
    kv::setActive(brazoAnimado, true);
    kv::setActive(canvasRecompensa, false);
}

void ZawarudoScript::showShop(bool on) {
    kv::setActive(canvasZawarudo, !on);
    kv::setActive(brazoAnimado, !on);
    kv::setActive(canvasShop, on);
}

// Tweens the width alone and keeps each part's own height and depth. Unset references are passed
// over, so a scene may leave parts out.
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
    FXManager0::play(fxmanager0, "buttonFX");
    showShop(true);
    tweenShopWidth(1);
}

// The shop canvas is hidden immediately, while the parts are sent back to zero width ready for
// EntrarShopButton() to widen them again.
void ZawarudoScript::SalirShopButton() {
    FXManager0::play(fxmanager0, "buttonFX");
    showShop(false);
    tweenShopWidth(0);
}

// Shows the shop on the cannon item with its tab marker highlighted and the other two markers
// dimmed. objetoHexa is left as it was, and no click is played because start() is the caller.
void ZawarudoScript::LlamarShopHexa() {
    showShop(true);
    kv::setActive(objetoPlatinum, false);
    kv::setActive(objetoCannon, true);
    tweenShopWidth(1);
    for (const kv::Ref<kv::Object>* marker : {&PestanaPLinterior, &PestanaHXinterior})
        if (kv::Object* o = marker->get()) LayoutWidgets::colour(*o, Palette::tabUnselected);
    if (kv::Object* o = PestanaCannoninterior.get()) LayoutWidgets::colour(*o, Palette::tabSelected);
}
