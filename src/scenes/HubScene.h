#pragma once
// The hub (scene::Hub): the story panel with the start-playing button, the skins
// panel, the account, name, delete and leaderboard panels of the backend
// manager, the how-to-play pop-up and the HexaCannon showcase.
namespace kv {
class Runtime;
}

class HubScene {
public:
    static void registerTemplates(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
