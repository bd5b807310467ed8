#pragma once
// scene::LevelWon and scene::LevelFailed: what the level paid, a text for
// a boss or an ordinary level, a rewarded ad that pays the platinum once
// more ("botonX2") and the way back to the world map ("MenuButton").
namespace kv { class Runtime; }

class ResultScenes {
public:
    static void registerAll(kv::Runtime& rt);
};
