#pragma once
// What the game keeps for one run of it, held by the runtime for the game's
// code to find. The runtime never looks inside: the game derives its own
// state from this and casts it back.
namespace kv {

class GameData {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    virtual ~GameData() = default;
};

}  // namespace kv
