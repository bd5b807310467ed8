#include "arsenal/RedButtonScript.h"
#include <string>
#include "arsenal/ArsenalTables.h"
#include "content/SceneId.h"
#include "enemies/HitConvention.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/SLM.h"

void RedButtonScript::awake() {
    if (auto t = ArsenalTables::shieldTime(gameState(*this).record.shieldLvl)) idleDuration = *t;
}

void RedButtonScript::start() {
    fxmanager0 = FXManager0::Take(runtime());
    escudoUsado = false;
    gameState(*this).controlador.escudosHabilitados = true;
}

void RedButtonScript::setButtonInteractable(bool on) {
    if (kv::Button* b = redButton.get()) b->interactable = on;
}

void RedButtonScript::update() {
    if (kv::Text* t = textoEscudos.get()) t->text = std::to_string(gameState(*this).record.escudos);
    if (gameState(*this).controlador.escudosHabilitados && !escudoUsado) return;
    setButtonInteractable(false);
    gameState(*this).controlador.shieldTimer -= static_cast<float>(time().deltaTime);
    if (gameState(*this).controlador.shieldTimer <= 0) {
        setButtonInteractable(true);
        gameState(*this).controlador.escudosHabilitados = true;
        escudoUsado = false;
        kv::Log::info("redbutton es true");
    }
}

void RedButtonScript::SpawnShield() {
    const bool tutorial = ArsenalTables::inTutorial(runtime());
    const bool paid = !tutorial && gameState(*this).record.escudos > 0;
    if (!paid && !(tutorial && gameState(*this).record.escudos >= 0)) return;
    if (paid) gameState(*this).record.escudosUsados += 1;
    escudoUsado = true;
    gameState(*this).controlador.shieldTimer = idleDuration + kUnlockAfterIdle;
    setButtonInteractable(false);
    raiseShield();
    if (paid) {
        gameState(*this).record.escudos -= 1;
        SLM::Save_escudosUsados(runtime());
        SLM::Save_escudos(runtime());
    }
}

void RedButtonScript::raiseShield() {
    shieldSoundRutina = startRoutine(endOfShieldSound());
    FXManager0::play(fxmanager0, "sa");
    if (kv::Object* at = shield.get())
        HitConvention::SpawnFor(runtime(), shieldTemplate, at->position(), at->rotation(), idleDuration + kRemoveAfterIdle);
}

kv::Routine RedButtonScript::endOfShieldSound() {
    co_await kv::wait(idleDuration + kUnlockAfterIdle);
    // A shield an EMP broke has no end-of-time sound.
    if (gameState(*this).controlador.seRecibioEMPenEscudoVivo) {
        gameState(*this).controlador.seRecibioEMPenEscudoVivo = false;
        co_return;
    }
    FXManager0::play(fxmanager0, "sd");
}

void RedButtonScript::CallPause() {
    FXManager0::play(fxmanager0, "buttonFX");
    runtime().setTimeScale(kPausedTimeScale);
    gameState(*this).controlador.juegoPausado = true;
}

void RedButtonScript::UnCallPause() {
    FXManager0::play(fxmanager0, "buttonFX");
    runtime().setTimeScale(1);
    gameState(*this).controlador.juegoPausado = false;
}

void RedButtonScript::CallMenu() {
    FXManager0::play(fxmanager0, "buttonFX");
    runtime().setTimeScale(1);
    gameState(*this).controlador.juegoPausado = false;
    Escena2();
}

void RedButtonScript::Escena2() { runtime().loadScene(scene::WorldMap); }
