#pragma once
// A fresh game's state for a fixture's runtime, as a session makes one per run.
// A fixture lists it as a base before whatever holds its runtime, so the state
// outlives every component, and puts it in the slot: rt.setGameData(&game).
#include "state/GameState.h"

class FreshGameState {
protected:
    GameState game;
};
