/*
 * Repaints the cannon, bomb and shield buttons on each update from what the weapon scripts and the
 * game state hold at that moment. The cannon is judged by its own countdown and flags, the bomb
 * and the shield by the counts in the progress record. In the tutorial a count of zero is not
 * treated as empty. Each of the three parts does nothing while an object it depends on is unset or
 * gone.
 */
#include "scenes/ArsenalControlsLook.h"
#include <cmath>
#include <string>
#include "arsenal/ArsenalTables.h"
#include "arsenal/HexaBombLauncherScript.h"
#include "arsenal/HexaCannon.h"
#include "arsenal/RedButtonScript.h"
#include "content/Palette.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace {
const kv::Color kReady = Palette::success;
const kv::Color kAiming = Palette::Arsenal::beam;  // the beam's violet
const kv::Color kShieldRed = Palette::danger;

// Rounds up, so 0.2 s left still reads "1s" and "0s" appears only when no time is left. Negative
// time is clamped to 0 first.
std::string secondsLeft(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(s, 0.f)))) + "s"; }

void setText(const kv::Ref<kv::Text>& t, const std::string& s, kv::Color c) {
    if (kv::Text* text = t.get()) {
        text->text = s;
        text->color = c;
    }
}
}  // namespace

void ArsenalControlsLook::update() {
    showCannon();
    showBomb();
    showShield();
}

void ArsenalControlsLook::showCannon() {
    HexaCannon* c = cannon.get();
    kv::Button* b = cannonButton.get();
    if (!c || !b) return;
    // With a cooldown of 20 s and 5 s left the ring is 1 - 5/20 = 0.75 full. A cooldown of zero
    // counts as full, which also avoids dividing by it.
    float charge = c->initialCooldown > 0 ? kv::clamp01(1 - c->cdrCountdown / c->initialCooldown) : 1.f;
    if (kv::Image* ring = cannonRing.get()) {
        ring->fillAmount = charge;
        ring->color = c->charged() ? (c->isActivated ? kAiming : kReady) : Palette::primary;
    }
    // Tested before charged(), so an armed cannon reads AIM even if it also counts as charged.
    if (c->isActivated) {
        b->roleColor = kAiming;
        b->pulse = true;
        setText(cannonStatus, "AIM", kAiming);
    } else if (c->charged()) {
        b->roleColor = kReady;
        b->pulse = true;
        setText(cannonStatus, "READY", kReady);
    } else {
        b->roleColor = Palette::locked;
        b->pulse = false;
        setText(cannonStatus, secondsLeft(c->cdrCountdown), Palette::textSecondary);
    }
}

void ArsenalControlsLook::showBomb() {
    HexaBombLauncherScript* l = launcher.get();
    kv::Button* b = bombButton.get();
    if (!l || !b) return;
    const bool empty = gameState(*this).record.hexabombs <= 0 && !ArsenalTables::inTutorial(runtime());
    setText(bombCount, std::to_string(gameState(*this).record.hexabombs), empty ? Palette::danger : Palette::text);
    // Armed, the button cannot be pressed again, but it must not look locked.
    b->armed = l->isActivated;
    if (l->isActivated) {
        b->roleColor = Palette::Arsenal::bombArmed;
        b->pulse = true;
        setText(bombStatus, "AIM", Palette::Arsenal::bombArmed);
    } else {
        b->roleColor = empty ? Palette::locked : Palette::hexa;
        b->pulse = false;
        setText(bombStatus, empty ? "EMPTY" : "", Palette::textSecondary);
    }
}

void ArsenalControlsLook::showShield() {
    kv::Button* b = shieldButton.get();
    if (!redButton || !b) return;
    const bool empty = gameState(*this).record.escudos <= 0 && !ArsenalTables::inTutorial(runtime());
    setText(shieldCount, std::to_string(gameState(*this).record.escudos), empty ? Palette::danger : Palette::text);
    // A locked button shows its countdown even when the stock is empty, and keeps its last role
    // colour, because the return skips the repaint below.
    if (!b->interactable) {
        if (!gameState(*this).crossSceneValues.escudosHabilitados)
            setText(shieldStatus, "EMP " + secondsLeft(gameState(*this).crossSceneValues.shieldTimer), Palette::danger);
        else
            setText(shieldStatus, secondsLeft(gameState(*this).crossSceneValues.shieldTimer), kReady);
        return;
    }
    b->roleColor = empty ? Palette::locked : kShieldRed;
    setText(shieldStatus, empty ? "EMPTY" : "", Palette::textSecondary);
}
