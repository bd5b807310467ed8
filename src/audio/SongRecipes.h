#pragma once
// The game's music, a loop of a few bars per name: "menuMusic", "mapMusic" and
// "storyMusic" are calm (90-110 bpm); "level1".."level6" are the driving songs
// of the six worlds in order (110-140 bpm); "boss" is the most intense.
#include <span>
#include "platform/audio/SongRecipe.h"

struct SongRecipes {
    static std::span<const kv::SongRecipe> all();
};
