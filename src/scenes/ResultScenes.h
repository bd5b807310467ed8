#pragma once
// Scenes 6 (level won) and 7 (level failed) as plain screens: what the level
// paid, and a button back to the level scene to play on from.
namespace kv { class Runtime; }

class ResultScenes {
public:
    static constexpr int kLevelWon = 6;
    static constexpr int kLevelFailed = 7;
    // Earth level 2, until the world map exists to go back to.
    static constexpr int kReturnScene = 9;
    static void registerAll(kv::Runtime& rt);
};
