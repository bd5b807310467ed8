#pragma once
#include "platform/audio/ClipBank.h"
#include "platform/audio/EffectRecipe.h"

namespace kv {

// A bank of sound effects, synthesised from recipes kept per name; the game
// hands over its recipes at boot. Clips are made on first request and cached;
// synthesiseAll() makes them all at start-up. Same recipe, same samples on
// every run. Main thread only.
class SoundSynth {
public:
    // A recipe under a name the bank already holds replaces it.
    void addRecipes(std::span<const EffectRecipe> recipes) { bank_.add(recipes); }
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> effect(const std::string& name) { return bank_.clip(name); }
    // Every name with a recipe, in the order they were added.
    std::vector<std::string> effectNames() const { return bank_.names(); }
    void synthesiseAll();

    static std::shared_ptr<const AudioClip> render(const EffectRecipe& recipe);

private:
    ClipBank<EffectRecipe> bank_{&SoundSynth::render};
};

} // namespace kv
