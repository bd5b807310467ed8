#pragma once
// What one scene tells the next, and a few in-level flags several components
// share: one set a game, in its GameState (gameState(*this).crossSceneValues),
// never stored. Every value starts at its default.
#include "content/World.h"

struct CrossSceneState {
    // The values of state/CrossSceneValues.h.
#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) type name = initial;
#include "state/CrossSceneValues.h"

    // The value a world's level buttons record the chosen level in; null on the Moon, whose
    // buttons pass scene numbers.
    static int CrossSceneState::*levelSelectionOf(World w);
};
