#pragma once
// scene::LevelWon and scene::LevelFailed: what the level paid, a text for
// a boss or an ordinary level, a rewarded ad that pays the platinum once
// more ("botonX2") and the way back to the world map ("MenuButton"). The
// game's end comes here too: the closing page of the story (FinaleScript).
namespace kv { class Runtime; }

class ResultScenes {
public:
    // The won screen after the last boss's first clear opens with the story's
    // closing page; its button brings the usual panel.
    static constexpr const char* kFinalePage = "FinalePage";
    static constexpr const char* kFinaleButton = "FinaleButton";
    static constexpr const char* kRetryButton = "RetryButton";

    static void registerAll(kv::Runtime& rt);
};
