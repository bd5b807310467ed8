#include "state/GameState.h"
#include <cstdio>
#include <cstdlib>
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "state/StateRegistry.h"

GameState::GameState() : registry_(std::make_unique<StateRegistry>()) {}

GameState::~GameState() = default;

GameState& gameState(kv::Runtime& rt) {
    kv::GameData* data = rt.gameData();
    // A runtime without the game's state is a set-up fault, not something to play on with.
    if (!data) {
        std::fputs("korvalis: the runtime has no game state\n", stderr);
        std::abort();
    }
    return static_cast<GameState&>(*data);
}

GameState& gameState(const kv::Component& c) { return gameState(c.runtime()); }
