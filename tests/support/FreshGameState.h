#pragma once
// A fresh game's state for a fixture's runtime, as a session makes one per run.
// A fixture lists it as a base before whatever holds its runtime, so the states
// outlive every component, and starts a game in its constructor: newGame(rt).
// A case that plays several runs in one runtime starts a new game for each;
// the earlier ones stay until the fixture ends, since objects that survived a
// scene load may still be tearing down.
#include <memory>
#include <vector>
#include "platform/core/Runtime.h"
#include "state/GameState.h"

class FreshGameState {
protected:
    GameState& newGame(kv::Runtime& rt) {
        games_.push_back(std::make_unique<GameState>());
        rt.setGameData(games_.back().get());
        return *games_.back();
    }
    // The game the runtime plays now.
    GameState& game() { return *games_.back(); }

private:
    std::vector<std::unique_ptr<GameState>> games_;
};
