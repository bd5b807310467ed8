#pragma once
// The game's music, a loop of a few bars per name: "menuMusic", "mapMusic" and
// "storyMusic" are calm (90-110 bpm); "level1".."level6" and "level1b".."level6b"
// are the driving songs of the six worlds in order, two each (110-140 bpm);
// "boss".."boss6" each have a key and a tempo of their own, "boss" the fastest,
// and each a version that rises once the boss is below half its health (its
// name and kRisingSuffix).
#include <span>
#include "platform/audio/SongRecipe.h"

struct SongRecipes {
    static constexpr const char* kRisingSuffix = "Rising";
    static std::span<const kv::SongRecipe> all();
};
