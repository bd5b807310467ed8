#include "state/GameState.h"
#include <cstdio>
#include <cstdlib>
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/Player.h"
#include "state/StateRegistry.h"

GameState::GameState() : registry_(std::make_unique<StateRegistry>()) {
    // The record and the combat flags are still held by their classes, one set a
    // process: a new game starts them where a fresh process does.
    Player::resetToProcessStart();
    CombatFlags::resetToProcessStart();
}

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
