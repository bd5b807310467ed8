#pragma once
// What one scene tells the next, and a few in-level flags several components
// share: one set a game, in its GameState (gameState(*this).crossSceneValues),
// never stored. Every value starts at its default.
struct CrossSceneState {
    // The values of state/CrossSceneValues.h.
#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) type name = initial;
#include "state/CrossSceneValues.h"
};
