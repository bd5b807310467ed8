#pragma once
// Build 1, the hub: the story panel with the start-playing button, the skins
// panel, the account, name, delete and leaderboard panels of the backend
// manager, the how-to-play pop-up and the HexaCannon showcase.
namespace kv {
class Runtime;
}

class HubScene {
public:
    static constexpr int kBuild = 1;
    static constexpr const char* kRowTemplate = "LeaderboardRow";
    static void registerTemplates(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
