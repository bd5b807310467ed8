#pragma once
#include "platform/audio/ClipBank.h"
#include "platform/audio/SongRecipe.h"

namespace kv {

// A bank of music: seamless loops of a few bars, sequenced from a recipe per
// name; the game hands over its songs at boot. Cached like SoundSynth; main
// thread only.
class MusicSequencer {
public:
    // A recipe under a name the bank already holds replaces it.
    void addRecipes(std::span<const SongRecipe> recipes) { bank_.add(recipes); }
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> music(const std::string& name) { return bank_.clip(name); }
    // Every name with a recipe, in the order they were added.
    std::vector<std::string> musicNames() const { return bank_.names(); }
    void synthesiseAll(); // renders the songs in parallel

    static std::shared_ptr<const AudioClip> render(const SongRecipe& recipe);

private:
    ClipBank<SongRecipe> bank_{&MusicSequencer::render};
};

} // namespace kv
