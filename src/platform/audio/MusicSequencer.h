#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/SongRecipe.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

// The game's music: seamless loops of a few bars, sequenced from a recipe per
// name. "menuMusic", "mapMusic" and "storyMusic" are calm (90-110 bpm);
// "level1".."level6" are the driving songs of the six worlds in order
// (110-140 bpm); "boss" is the most intense. Cached like SoundSynth; main
// thread only.
class MusicSequencer {
public:
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> music(const std::string& name);
    std::vector<std::string> musicNames() const;
    void synthesiseAll(); // renders the songs in parallel

    static std::shared_ptr<const AudioClip> render(const SongRecipe& recipe);

private:
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache_;
};

} // namespace kv
