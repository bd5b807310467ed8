/*
 * Runs the world map screen, where button presses load another scene, spend platinum, start a
 * rewarded ad or change which canvas is in front. Scene changes pass through go(), which plays the
 * click and then asks the runtime for the scene. The map, the reward panel and the shop trade
 * places by switching shared objects on and off. Balances live in the game state's record and
 * update() copies them to the labels each frame, so code that changes a balance need not touch the
 * text.
 */
#include "navigation/WorldMapScript.h"
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "online/AdManager.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

void WorldMapScript::awake() {
    // This reference can go empty before it is used, so the other methods reach the player through
    // music(), which searches again.
    if (MenuMusicPlayer* m = MenuMusicPlayer::Find(runtime())) worldMapMusic = m->ref<MenuMusicPlayer>();
    backendManager = BackendManager::shared(runtime()).Instance;
}

void WorldMapScript::start() {
    if (MenuMusicPlayer* m = music()) m->UnPauseMusic();
    soundEffects = SoundEffectPlayer::Take(runtime());
    // BackendManager::LeaderboardButton() sends no requests while this flag is set, so clearing it
    // here lets the leaderboard load anew.
    gameState(*this).crossSceneValues.leaderboardLlamado = false;
    // A one-shot request carried over from another scene. It is cleared once served, otherwise
    // each later visit to the map would open the shop again.
    if (gameState(*this).crossSceneValues.llamasteShop) {
        OpenShopOnHexaTab();
        gameState(*this).crossSceneValues.llamasteShop = false;
    }
}

void WorldMapScript::update() {
    LayoutWidgets::set(shieldsText, std::to_string(gameState(*this).record.escudos));
    LayoutWidgets::set(platinumText, std::to_string(gameState(*this).record.platino));
}

MenuMusicPlayer* WorldMapScript::music() const {
    // The copy taken on creation may have been a duplicate that removed itself.
    if (MenuMusicPlayer* m = worldMapMusic.get()) return m;
    return MenuMusicPlayer::Find(runtime());
}

void WorldMapScript::go(int scene) {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    runtime().loadScene(scene);
}

void WorldMapScript::BackButton() { GoToHub(); }
void WorldMapScript::OptionsButton() { GoToOptions(); }
void WorldMapScript::EarthButton() { GoToEarthLevels(); }
void WorldMapScript::MoonButton() { GoToMoonLevels(); }
void WorldMapScript::MarsButton() { go(scene::MarsSelect); }
void WorldMapScript::JupiterButton() { go(scene::CallistoSelect); }
void WorldMapScript::Kepler186fButton() { go(scene::KeplerSelect); }
void WorldMapScript::Gliese581dButton() { go(scene::GlieseSelect); }

void WorldMapScript::GoToHub() { go(scene::Hub); }
void WorldMapScript::GoToOptions() { go(scene::Options); }
void WorldMapScript::GoToEarthLevels() { go(scene::EarthSelect); }
void WorldMapScript::GoToMoonLevels() { go(scene::MoonSelect); }

void WorldMapScript::ShieldButton() {
    kv::Runtime& rt = runtime();
    // No purchase may drive a currency below zero.
    if (gameState(*this).record.platino < kShieldPrice) {
        SoundEffectPlayer::play(soundEffects, "ner");
        return;
    }
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    // Both balances change and are stored in one step, so a shield and its price belong together.
    // With 1200 platinum and 3 shields, a press leaves 700 and 4.
    ProgressSaver::SaveStep(runtime(), [&rt] {
        gameState(rt).record.escudos = saturatingAdd(gameState(rt).record.escudos, 1);
        gameState(rt).record.platino -= kShieldPrice;
        ProgressSaver::Save_escudos(rt);
        ProgressSaver::Save_platino(rt);
    });
}

void WorldMapScript::PlatinumButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    // With no ad ready the press ends after its click, and no reward panel is scheduled.
    if (!gameState(*this).crossSceneValues.rewardedAdReady) return;
    AdManager::ShowRewardedAd(runtime());
    // The ads manager pays the reward when the ad has been watched to the end.
    invoke("ZF_RT", kRewardPanelDelay, [this] { ZF_RT(); });
}

void WorldMapScript::OkButton() {
    if (MenuMusicPlayer* m = music()) m->UnPauseMusic();
    ZT_RF();
    // UploadRecord() checks the sign-in too; asking first keeps its signed-out log line away for
    // players without an account.
    if (BackendManager::IsSignedIn(runtime())) BackendManager::UploadRecord(runtime());
}

// Brings the reward panel forward in place of the map and the arm. ZT_RF() sets the same three
// objects the other way round.
void WorldMapScript::ZF_RT() {
    kv::setActive(worldMapCanvas, false);
    kv::setActive(animatedArm, false);
    kv::setActive(rewardCanvas, true);
}

void WorldMapScript::ZT_RF() {
    kv::setActive(worldMapCanvas, true);
    kv::setActive(animatedArm, true);
    kv::setActive(rewardCanvas, false);
}

void WorldMapScript::showShop(bool on) {
    kv::setActive(worldMapCanvas, !on);
    kv::setActive(animatedArm, !on);
    kv::setActive(canvasShop, on);
}

// Changes only the x scale; y and z are read from each part and passed back unchanged. A part with
// no object behind its reference is skipped.
void WorldMapScript::tweenShopWidth(float to) {
    for (const kv::Ref<kv::Object>* part :
         {&platinumItem, &infoText, &platinumTab, &hexaTab, &cannonTab, &hexaItem, &cannonItem}) {
        kv::Object* o = part->get();
        if (!o) continue;
        kv::Vec3 s = o->localScale();
        runtime().tweens().scale(*o, {to, s.y, s.z}, kShopSeconds).setEase(kv::Ease::OutCubic);
    }
}

void WorldMapScript::OpenShopButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    showShop(true);
    tweenShopWidth(1);
}

// The canvas goes dark at once. Sending the widths back to 0 is what gives the next opening
// something to grow from.
void WorldMapScript::CloseShopButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    showShop(false);
    tweenShopWidth(0);
}

// Opens the shop with the cannon item switched on and the cannon tab's marker in the selected
// colour. It plays no click, because start() calls it without a press.
void WorldMapScript::OpenShopOnHexaTab() {
    showShop(true);
    kv::setActive(platinumItem, false);
    kv::setActive(cannonItem, true);
    tweenShopWidth(1);
    for (const kv::Ref<kv::Object>* marker : {&platinumTabInner, &hexaTabInner})
        if (kv::Object* o = marker->get()) LayoutWidgets::colour(*o, Palette::tabUnselected);
    if (kv::Object* o = cannonTabInner.get()) LayoutWidgets::colour(*o, Palette::tabSelected);
}
