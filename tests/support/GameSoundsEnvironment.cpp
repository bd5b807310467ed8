// Linked into every test program of the game (not those of the runtime): the
// game's effect and song recipes are in the runtime's clip banks before the
// first test, as every game run has them from boot.
#include <gtest/gtest.h>
#include "audio/GameSounds.h"

namespace {

class GameSoundsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GameSounds::install(); }
};

[[maybe_unused]] ::testing::Environment* const kGameSounds =
    ::testing::AddGlobalTestEnvironment(new GameSoundsEnvironment);

}  // namespace
