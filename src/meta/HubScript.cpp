/*
 * Drives the hub's two panels and keeps the skin slots of the progress record in step with the
 * toggles. The slots are the source when the skins panel is shown: setToggles copies them into the
 * toggles without notifying. After that a toggle switched on writes the slots through
 * toggleChanged, in memory only. CloseSkins settles the case of no toggle on, then saves all six
 * slots, so that order matters.
 */
#include "meta/HubScript.h"
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "state/GameState.h"
#include "state/ProgressSaver.h"

namespace {
constexpr int kNotOwned = 0, kOwned = 1;
}  // namespace

void HubScript::awake() {
    setToggles();
    enableLetsGo(false);
}

void HubScript::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    startRoutine(letsGoEntrance());
}

kv::Routine HubScript::letsGoEntrance() {
    kv::Object* b = letsGoButton.get();
    if (!b) co_return;
    auto& tweens = runtime().tweens();
    b->setLocalScale({0, 0, 1});
    tweens.scale(*b, {kOvershoot, kOvershoot, 1}, kGrow).setEase(kv::Ease::InCubic);
    co_await kv::wait(kGrow);
    // Looked up again after the wait, because the object may have gone while the routine was
    // suspended.
    if ((b = letsGoButton.get())) tweens.scale(*b, {1, 1, 1}, kSettle).setEase(kv::Ease::InCubic);
    // The hold starts together with the settling, so the button rests for 0.8 - 0.4 = 0.4 s and
    // accepts presses 1.6 s after the entrance began.
    co_await kv::wait(kHold);
    enableLetsGo(true);
}

void HubScript::enableLetsGo(bool on) {
    kv::Object* o = letsGoButton.get();
    if (auto* b = o ? o->getInChildren<kv::Button>() : nullptr) b->interactable = on;
}

void HubScript::setToggles() {
    for (int n = 0; n < kSkins; ++n) {
        kv::Toggle* t = toggles[n].get();
        if (!t) continue;
        const int value = Player::skinSlot(gameState(*this).record, n);
        // Shown as stored: the value-change handlers must not rewrite the slots while they are read.
        t->setIsOnWithoutNotify(value == Player::kSkinEquipped);
        t->interactable = n == 0 || value != kNotOwned;
    }
}

void HubScript::toggleChanged(int n, bool on) {
    // Switching the other toggles off below comes back here with on false; returning at once keeps
    // those calls from touching the slots.
    if (!on) return;
    Player::skinSlot(gameState(*this).record, n) = Player::kSkinEquipped;
    for (int other = 0; other < kSkins; ++other) {
        kv::Toggle* t = toggles[other].get();
        // A locked toggle must be skipped, or its slot would turn from not owned to owned. Picking
        // skin 1 with slots equipped, owned, not owned gives owned, equipped, not owned.
        if (other == n || !t || !t->interactable) continue;
        Player::skinSlot(gameState(*this).record, other) = kOwned;
        t->setIsOn(false);
    }
}

void HubScript::OpenSkins() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::setActive(canvasH, false);
    kv::setActive(canvasSkins, true);
    setToggles();
}

void HubScript::CloseSkins() {
    bool anyOn = false;
    for (const auto& t : toggles)
        if (t && t->isOn()) anyOn = true;
    // Switching off the equipped toggle leaves its slot marked equipped, since toggleChanged
    // ignores off. Turning toggle 0 on lets its handler demote the others; slot 0 is also written
    // directly, which covers a missing toggle.
    if (!anyOn) {
        if (kv::Toggle* t0 = toggles[0].get()) t0->setIsOn(true);
        gameState(*this).record.skin0 = Player::kSkinEquipped;
    }
    SoundEffectPlayer::play(fx_, "buttonFX");
    ProgressSaver::Save_skin0(runtime());
    ProgressSaver::Save_skin1(runtime());
    ProgressSaver::Save_skin2(runtime());
    ProgressSaver::Save_skin3(runtime());
    ProgressSaver::Save_skin4(runtime());
    ProgressSaver::Save_skin5(runtime());
    kv::setActive(canvasSkins, false);
    kv::setActive(canvasH, true);
}

void HubScript::LetsGoButton() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    runtime().loadScene(scene::WorldMap);
}

void HubScript::BackButton() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    runtime().loadScene(scene::MainMenu);
}

void HubScript::AchievementsButton() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    runtime().loadScene(scene::Achievements);
}

