#pragma once
// Hands the game's effect and song recipes to the runtime's clip banks
// (Runtime::effects(), Runtime::songs()), once per process: the game boots
// with it, and so do the tests that hear the game.
struct GameSounds {
    static void install();
};
