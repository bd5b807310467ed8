#pragma once
// The wave-level scenes of the six worlds: a scene per level for Earth levels
// 2-14 and Moon levels 1-14, one shared scene for levels 1-14 of each later
// world (scene::FirstEarthWave, scene::MarsLevels ...). Each is the combat
// scene with its world's spawners, filled from the world's level data file; a
// file that cannot be used logs why and leaves the scene with the refusal's
// panel (LevelDataRefusal) instead of a level.
#include <string>
#include "content/World.h"

namespace kv { class Runtime; }

class LevelScenes {
public:
    static void registerAll(kv::Runtime& rt, const std::string& dataDir);
    // Builds one level scene of world w; false (with the error logged) when its data is refused.
    static bool assemble(kv::Runtime& rt, World w, int build, const std::string& dataDir);
};
