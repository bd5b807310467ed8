#pragma once
// The recipes of the game's sounds: every effect the game plays by name, then
// the clips its templates carry (shots, black hole, EMP, launch, gatling,
// weapon blast).
#include <span>
#include "platform/audio/EffectRecipe.h"

struct EffectRecipes {
    static std::span<const kv::EffectRecipe> all();
};
