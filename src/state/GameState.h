#pragma once
// Every value of one game: what a fresh process used to hold in statics. The
// game's session makes one for its run and puts it in the runtime's slot for
// the game's data; a test makes one per case. A fresh game is a new object:
// nothing is reset in place.
//
// Components reach it through their runtime, gameState(*this); code that is
// not a component is handed the runtime or the state.
#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include "content/World.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/ProgressRecord.h"
#include "platform/core/GameData.h"

namespace kv {
class Component;
class Runtime;
}  // namespace kv
class StateRegistry;

class GameState : public kv::GameData {
public:
    GameState();
    ~GameState() override;

    // The names of this game's values, for the command line's --set and --dump-state;
    // the game fills it at boot.
    StateRegistry& registry() { return *registry_; }

    // The progress record, as the store holds it once a Player has loaded it.
    ProgressRecord record;

    // What one scene tells the next ("Controlador.escenaActiva", ...).
    CrossSceneState crossSceneValues;

    // The planet's and the HexaCannon's values that the spawners and the bosses read.
    CombatFlags combat;

    // Each world's diamond-and-debris completion flag, raised when the world's special
    // waves are cleared with the planet alive; Earth has none.
    std::array<bool, kWorldCount> debrisComplete{};

    // The values of one game kept by a holder in a folder above this one (a sound
    // player's live instance, a manager's service): a default-constructed struct of
    // the holder's own, made at its first use in this game and gone with it.
    template <class Part>
    Part& part();

private:
    std::unique_ptr<StateRegistry> registry_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

template <class Part>
Part& GameState::part() {
    std::shared_ptr<void>& slot = parts_[std::type_index(typeid(Part))];
    if (!slot) slot = std::make_shared<Part>();
    return *static_cast<Part*>(slot.get());
}

// The state of the game the runtime runs; the runtime must have one.
GameState& gameState(kv::Runtime& rt);
GameState& gameState(const kv::Component& c);
