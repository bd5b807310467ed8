#pragma once
// What every boss level's scene is built from besides the combat scene: the
// boss song in place of the world's level songs, the boss's health bar under
// the planet's, and the warning caption the spawner shows for the intro.
#include <string>

namespace kv {
class Object;
class Runtime;
}  // namespace kv

namespace BossSceneKit {

inline constexpr const char* kCaption = "TextoInicial";
inline constexpr const char* kBarTrack = "BarraBoss";
inline constexpr const char* kBarName = "TextoBoss";

// Replaces the level songs of the scene's song picker by the named song, looping.
void playBossSong(kv::Runtime& rt, const std::string& song);

// The boss's health bar: a track with the boss's name and the fill image,
// named `fillName` so the boss finds it. Returns the track.
kv::Object& addBossBar(kv::Runtime& rt, kv::Object& canvas, const std::string& fillName, const std::string& bossName);

// The intro caption, hidden until the spawner (or the boss) shows it.
kv::Object& addCaption(kv::Runtime& rt, kv::Object& canvas, const std::string& text);

}  // namespace BossSceneKit
