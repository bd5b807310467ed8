#pragma once
// Scenes 6 (level won) and 7 (level failed): what the level paid, a text for
// a boss or an ordinary level, a rewarded ad that pays the platinum once
// more ("botonX2") and the way back to the world map ("MenuButton").
namespace kv { class Runtime; }

class ResultScenes {
public:
    static constexpr int kLevelWon = 6;
    static constexpr int kLevelFailed = 7;
    static void registerAll(kv::Runtime& rt);
};
