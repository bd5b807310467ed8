#pragma once
// What differs between the six level-select screens: which world, how a
// level maps to its scene, and where the chosen level is recorded.
#include "content/World.h"

struct CrossSceneState;

struct LevelSelectWorld {
    World world;
    // Earth and the Moon have a scene per level, from this one on (level 1's scene).
    int firstLevelScene;
    // The other worlds share one scene for levels 1-14 and have their boss scene.
    int sharedScene;
    int bossScene;
    // The cross-scene value a level button records, in a game's CrossSceneState; null
    // on the Moon, whose buttons pass scene numbers.
    int CrossSceneState::*selection;
    // Earth's tutorial button is placed apart, so its list starts at level 2.
    int firstListedLevel;

    static const LevelSelectWorld& of(World w);
    // The world a level scene belongs to; false for a scene that is no level.
    static bool worldOfScene(int scene, World& out);

    bool scenePerLevel() const { return firstLevelScene > 0; }
    int listedButtons() const;
    // The scene level n (1-15) of this world is played in.
    int sceneOfLevel(int levelInWorld) const;
    bool hasScene(int scene) const;
    // Level n is playable once `level` has reached the clear of the level before it.
    bool unlocked(int levelInWorld, int progress) const;
};
