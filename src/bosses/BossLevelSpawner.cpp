#include "bosses/BossLevelSpawner.h"
#include "audio/FXManager0.h"
#include "bosses/BossBase.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/GameState.h"

void BossLevelSpawner::start() {
    fxmanager0 = FXManager0::Take(runtime());
    recompensaOtorgada = false;
    gameState(*this).controlador.escenaActiva = runtime().activeScene();
    BossPattern::Intro(*this, fxmanager0.get(), textoInicial, "TextoInicialDestroy");
    runtime().spawn(bossTemplate(), object().position(), object().rotation());
}

void BossLevelSpawner::TextoInicialDestroy() { kv::setActive(textoInicial, false); }

void BossLevelSpawner::Escena06() { BossPattern::Escena06(runtime()); }

void BossLevelSpawner::endBoss() {
    BossPattern::LevelEnd(*this, boss_.world, BossBase::aliveInGame(runtime(), boss_.number), recompensaOtorgada);
}
