/*
 * Binds names to references into one game's state, so that reading or writing a registry entry
 * acts on the live value. Progress fields carry a callback that saves them after a write, while
 * the cross-scene values and the combat flag change in memory only. The entries hold references,
 * so the game and the runtime must outlive their use.
 */
#include "state/StateCatalogue.h"
#include <string>
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/StateRegistry.h"

namespace {

void crossScene(StateRegistry& registry, const std::string& name, int& v) {
    registry.add(StateField::integer("Controlador." + name, StateKind::CrossScene, v));
}
void crossScene(StateRegistry& registry, const std::string& name, bool& v) {
    registry.add(StateField::boolean("Controlador." + name, StateKind::CrossScene, v));
}
void crossScene(StateRegistry& registry, const std::string& name, float& v) {
    registry.add(StateField::real("Controlador." + name, StateKind::CrossScene, v));
}

}  // namespace

void StateCatalogue::registerAll(kv::Runtime& rt) {
    GameState& game = gameState(rt);
    StateRegistry& registry = game.registry();
    // A progress field written from outside is saved at once, like any other change.
    for (auto& f : Player::fields())
        registry.add(StateField::integer(std::string(f.key), StateKind::ProgressField, f.value(game.record),
                                         [&rt, save = f.saveTo] { save(rt); }));

// The value's type picks the overload; a type other than int, bool or float does not compile, as
// these references bind only to their own type.
#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) crossScene(registry, #name, game.crossSceneValues.name);
#include "state/CrossSceneValues.h"

    registry.add(StateField::boolean("EPlanetScript.isEarthDestroyed", StateKind::CrossScene, game.combat.isEarthDestroyed));
    // The bosses name their alive flags and health themselves (BossBase::registerStateFields).
}
