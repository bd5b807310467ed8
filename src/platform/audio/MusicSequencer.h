#pragma once
#include "platform/audio/ClipBank.h"
#include "platform/audio/SongRecipe.h"

#include <span>
#include <string>
#include <vector>

namespace kv {

// A bank of music: seamless loops, a few bars or a whole song in sections,
// sequenced from a recipe per name; the game hands over its songs at boot.
// A song is kept while something holds it and made again when asked for
// after that; main thread only.
class MusicSequencer {
public:
    // A recipe under a name the bank already holds replaces it.
    void addRecipes(std::span<const SongRecipe> recipes) { bank_.add(recipes); }
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> music(const std::string& name) { return bank_.clip(name); }
    // Every name with a recipe, in the order they were added.
    std::vector<std::string> musicNames() const { return bank_.names(); }
    void synthesiseAll(); // renders the songs in parallel, and keeps every one of them
    // Makes the named songs not made yet, in parallel (a scene about to load
    // them asks first); the bank keeps the last few asked for (ClipBank::kRecent)
    // until the scene takes them. Unknown names are skipped.
    void prepare(std::span<const std::string> names);

    static std::shared_ptr<const AudioClip> render(const SongRecipe& recipe);

private:
    // Renders `recipes` on a thread each (here, when no thread is to be had).
    static std::vector<std::shared_ptr<const AudioClip>> renderAll(std::span<const SongRecipe* const> recipes);

    // A song of a minute is 10 MB: only the songs in play are kept.
    ClipBank<SongRecipe> bank_{&MusicSequencer::render, ClipBank<SongRecipe>::Keep::WhileHeld};
};

} // namespace kv
