/*
 * Keeps an asteroid in the menu: start spawns one at once, and update schedules a respawn whenever
 * it finds the shared alive flag false.
 */
#include "enemies/MenuAsteroideInst.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

namespace {
struct MenuAsteroidFlag {
    bool alive = false;
};
}  // namespace

bool& MenuAsteroideInst::IsAsteroideAlive(kv::Runtime& rt) { return gameState(rt).part<MenuAsteroidFlag>().alive; }

void MenuAsteroideInst::start() {
    Instanciar();
    IsAsteroideAlive(runtime()) = true;
}

void MenuAsteroideInst::update() {
    bool& alive = IsAsteroideAlive(runtime());
    if (alive) return;
    invoke("Instanciar", kRespawnSeconds, [self = ref<MenuAsteroideInst>()] {
        if (MenuAsteroideInst* spot = self.get()) spot->Instanciar();
    });
    // Set when the spawn is scheduled, not when it happens, so later frames do not queue another.
    alive = true;
}

void MenuAsteroideInst::Instanciar() { runtime().spawn(asteroide, object().position(), object().rotation()); }
