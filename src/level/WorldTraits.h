#pragma once
// What differs between the worlds' spawners.
#include "content/WorldTable.h"

class GameState;
struct CrossSceneState;

struct WorldTraits {
    World world;
    const char* name;            // also the level data file's stem (data/<name>.json)
    // The world's level selection among a game's cross-scene values; null where each
    // level has its own scene (Earth, Moon).
    int CrossSceneState::*levelSelection;
    // The world has a diamond-and-debris spawner's completion flag; Earth has none.
    bool hasDebrisFlag;
    // From Mars on, a diamond-and-debris wave waits only while diamonds and debris both remain.
    bool debrisWaitsForBothKinds;
    int sharedLevelScene;        // the one scene of levels 1-14; -1 on Earth and the Moon
};

const WorldTraits& worldTraits(World w);

// The world's completion flag in a game; null on Earth, which has none.
bool* debrisComplete(GameState& game, World w);
