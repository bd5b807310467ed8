/*
 * Keeps the menu supplied with one asteroid through a flag held in the game state: start spawns
 * and raises it, the dying asteroid lowers it, and update answers with a delayed spawn.
 */
#include "enemies/MenuAsteroidSpawner.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

namespace {
struct MenuAsteroidFlag {
    bool alive = false;
};
}  // namespace

bool& MenuAsteroidSpawner::IsMenuAsteroidAlive(kv::Runtime& rt) { return gameState(rt).part<MenuAsteroidFlag>().alive; }

void MenuAsteroidSpawner::start() {
    SpawnMenuAsteroid();
    IsMenuAsteroidAlive(runtime()) = true;
}

void MenuAsteroidSpawner::update() {
    bool& alive = IsMenuAsteroidAlive(runtime());
    if (alive) return;
    // The callback holds a reference and checks it, since the spot may be gone when the 2 s are
    // over.
    invoke("Instanciar", kRespawnSeconds, [self = ref<MenuAsteroidSpawner>()] {
        if (MenuAsteroidSpawner* spot = self.get()) spot->SpawnMenuAsteroid();
    });
    // Raised now, not at the spawn; otherwise each frame of the delay would schedule another
    // asteroid.
    alive = true;
}

void MenuAsteroidSpawner::SpawnMenuAsteroid() { runtime().spawn(asteroidTemplate, object().position(), object().rotation()); }
