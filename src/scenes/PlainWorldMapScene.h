#pragma once
// Scene 2 as a plain screen until the world map exists: where the pause
// panel's menu button leads, with a way back into Earth level 2.
namespace kv { class Runtime; }

class PlainWorldMapScene {
public:
    static constexpr int kBuild = 2;
    static constexpr int kPlayScene = 9;  // Earth level 2
    static constexpr const char* kPlayButton = "BotonJugar";
    static void registerScene(kv::Runtime& rt);
};
