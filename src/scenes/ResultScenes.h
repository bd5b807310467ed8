#pragma once
// Scenes 6 (level won) and 7 (level failed) as plain screens.
namespace kv { class Runtime; }

class ResultScenes {
public:
    static constexpr int kLevelWon = 6;
    static constexpr int kLevelFailed = 7;
    static void registerAll(kv::Runtime& rt);
};
