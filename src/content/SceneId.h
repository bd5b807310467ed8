#pragma once
// Every scene of the game by build number: the one place a build number is written.
// The boss levels and the level selects of the worlds are read from the world
// and boss tables (content/BossTable.h: scene::bossOf, scene::isBoss).
// Unscoped so a value passes straight to the runtime (`rt.loadScene(scene::WorldMap)`).

namespace scene {

enum Id : int {
    Intro = 0,
    Hub = 1,
    WorldMap = 2,
    Options = 3,
    EarthSelect = 4,
    MoonSelect = 5,
    LevelWon = 6,
    LevelFailed = 7,
    Tutorial = 8,          // Earth level 1
    FirstEarthWave = 9,    // Earth levels 2-14 are 9-21
    EarthBoss = 22,
    FirstMoonWave = 23,    // Moon levels 1-14 are 23-36
    MoonBoss = 37,
    MarsLevels = 38,       // the one scene of Mars levels 1-14
    MarsBoss = 39,
    MarsSelect = 40,
    CallistoLevels = 41,
    CallistoBoss = 42,
    CallistoSelect = 43,
    MainMenu = 44,
    KeplerLevels = 45,
    KeplerBoss = 46,
    KeplerSelect = 47,
    GlieseLevels = 48,
    GlieseBoss = 49,
    GlieseSelect = 50,
    Achievements = 51,
};

}  // namespace scene
