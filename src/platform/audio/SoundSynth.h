#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/EffectRecipe.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

// The game's sound effects, synthesised from a table of recipes kept per name.
// Clips are made on first request and cached; synthesiseAll() makes them all
// at start-up. Same name, same samples on every run. Main thread only.
class SoundSynth {
public:
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> effect(const std::string& name);
    // Every name with a recipe: the game's named effects, then the clips that
    // templates carry (shots, black hole, EMP, launch, gatling, weapon blast).
    std::vector<std::string> effectNames() const;
    void synthesiseAll();

    static std::shared_ptr<const AudioClip> render(const EffectRecipe& recipe);

private:
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache_;
};

} // namespace kv
