#include "state/StateCatalogue.h"
#include <string>
#include "state/CombatFlags.h"
#include "state/Controlador.h"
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

void StateCatalogue::registerAll(GameState& game) {
    StateRegistry& registry = game.registry();
    // A progress field written from outside is saved at once, like any other change.
    for (auto& f : Player::fields())
        registry.add(StateField::integer(std::string(f.key), StateKind::ProgressField, *f.value, f.save));

#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) crossScene(registry, #name, Controlador::name);
#include "state/CrossSceneValues.h"

    registry.add(StateField::boolean("EPlanetScript.isEarthDestroyed", StateKind::CrossScene, CombatFlags::isEarthDestroyed));
    registry.add(StateField::boolean("Boss1.bossAlive", StateKind::CrossScene, CombatFlags::boss1Alive));
    registry.add(StateField::boolean("Boss2.bossAlive", StateKind::CrossScene, CombatFlags::boss2Alive));
    registry.add(StateField::boolean("Boss3.bossAlive", StateKind::CrossScene, CombatFlags::boss3Alive));
    registry.add(StateField::integer("Boss3.bossHealth", StateKind::CrossScene, CombatFlags::boss3Health));
    registry.add(StateField::boolean("Boss4.boss4Alive", StateKind::CrossScene, CombatFlags::boss4Alive));
    registry.add(StateField::integer("Boss4.boss4Health", StateKind::CrossScene, CombatFlags::boss4Health));
    registry.add(StateField::boolean("Boss5.boss5Alive", StateKind::CrossScene, CombatFlags::boss5Alive));
    registry.add(StateField::integer("Boss5.boss5Health", StateKind::CrossScene, CombatFlags::boss5Health));
    // Boss 6.
    registry.add(StateField::boolean("Boss6.boss6Alive", StateKind::CrossScene, CombatFlags::boss6Alive));
    registry.add(StateField::integer("Boss6.boss6Health", StateKind::CrossScene, CombatFlags::boss6Health));
}
