#include "state/StateCatalogue.h"
#include <string>
#include "state/CombatFlags.h"
#include "state/Controlador.h"
#include "state/Player.h"
#include "state/StateRegistry.h"

namespace {

void crossScene(const std::string& name, int& v) {
    StateRegistry::get().add(StateField::integer("Controlador." + name, StateKind::CrossScene, v));
}
void crossScene(const std::string& name, bool& v) {
    StateRegistry::get().add(StateField::boolean("Controlador." + name, StateKind::CrossScene, v));
}
void crossScene(const std::string& name, float& v) {
    StateRegistry::get().add(StateField::real("Controlador." + name, StateKind::CrossScene, v));
}

}  // namespace

void StateCatalogue::registerAll() {
    auto& registry = StateRegistry::get();
    // A progress field written from outside is saved at once, like any other change.
    for (auto& f : Player::fields())
        registry.add(StateField::integer(std::string(f.key), StateKind::ProgressField, *f.value, f.save));

    crossScene("PLGanado", Controlador::PLGanado);
    crossScene("HXGanado", Controlador::HXGanado);
    crossScene("escenaActiva", Controlador::escenaActiva);
    crossScene("rewardedAdReady", Controlador::rewardedAdReady);
    crossScene("llamasteShop", Controlador::llamasteShop);
    crossScene("saludBoss2", Controlador::saludBoss2);
    crossScene("rateMostradoUnaVez", Controlador::rateMostradoUnaVez);
    crossScene("marsLevelSelected", Controlador::marsLevelSelected);
    crossScene("score", Controlador::score);
    crossScene("guardandoPartida", Controlador::guardandoPartida);
    crossScene("cargandoPartida", Controlador::cargandoPartida);
    crossScene("callistoLevelSelected", Controlador::callistoLevelSelected);
    crossScene("juegoPausado", Controlador::juegoPausado);
    crossScene("escudosHabilitados", Controlador::escudosHabilitados);
    crossScene("earthLevelSelected", Controlador::earthLevelSelected);
    crossScene("moonLevelSelected", Controlador::moonLevelSelected);
    crossScene("kepler186fLevelSelected", Controlador::kepler186fLevelSelected);
    crossScene("gliese581dLevelSelected", Controlador::gliese581dLevelSelected);
    crossScene("leaderboardLlamado", Controlador::leaderboardLlamado);
    crossScene("shieldTimer", Controlador::shieldTimer);
    crossScene("seRecibioEMPenEscudoVivo", Controlador::seRecibioEMPenEscudoVivo);

    registry.add(StateField::boolean("EPlanetScript.isEarthDestroyed", StateKind::CrossScene, CombatFlags::isEarthDestroyed));
    registry.add(StateField::boolean("Boss1.bossAlive", StateKind::CrossScene, CombatFlags::boss1Alive));
    registry.add(StateField::boolean("Boss2.bossAlive", StateKind::CrossScene, CombatFlags::boss2Alive));
}
