#include "meta/FinaleScript.h"
#include "audio/FXManager0.h"
#include "platform/core/Object.h"
#include "state/Controlador.h"
#include "state/GameState.h"

void FinaleScript::awake() {
    fxmanager0 = FXManager0::live(runtime());
    // Decided on creation, before the page's typewriter and the panel start.
    showing_ = gameState(*this).controlador.finaleDue;
    gameState(*this).controlador.finaleDue = false;
    kv::setActive(page, showing_);
    kv::setActive(panel, !showing_);
}

void FinaleScript::FinaleButton() {
    if (!fxmanager0) fxmanager0 = FXManager0::live(runtime());
    FXManager0::play(fxmanager0, "buttonFX");
    showing_ = false;
    kv::setActive(page, false);
    kv::setActive(panel, true);
}
