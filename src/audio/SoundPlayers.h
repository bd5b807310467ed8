#pragma once
// Puts the three players that survive scene changes into the scene being
// assembled: the sound-effect player (every synthesised effect), the
// named-music player and the music player tagged "Audio". Every scene may call
// it: the copies a later scene brings remove themselves, so the first players
// and their music go on undisturbed.
#include <string>
#include <vector>
#include "audio/SoundFX.h"
#include "audio/SoundMusic.h"

namespace kv {
class Runtime;
}

struct SoundPlayers {
    struct Options {
        std::string music = "menuMusic";  // the music player's song, looped
        std::vector<std::string> namedMusic = {"menuMusic", "mapMusic", "storyMusic"};
    };

    static void AddToScene(kv::Runtime& rt, const Options& options);
    static void AddToScene(kv::Runtime& rt) { AddToScene(rt, Options{}); }

    // Every effect the synthesiser makes, in its order.
    static std::vector<SoundFX> EffectList();
    static std::vector<SoundMusic> MusicList(const std::vector<std::string>& names);
};
