#pragma once
// The wave-level scenes of the six worlds: Earth levels 2-14 (scenes 9-21),
// Moon levels 1-14 (23-36) and the shared level scenes of Mars (38),
// Callisto (41), Kepler-186f (45) and Gliese 581d (48). Each is the combat
// scene with its world's spawners, filled from the world's level data file; a
// file that cannot be used leaves the scene empty and logs why.
#include <string>
#include "content/World.h"

namespace kv { class Runtime; }

class LevelScenes {
public:
    static void registerAll(kv::Runtime& rt, const std::string& dataDir);
    // Builds one level scene of world w; false (with the error logged) when its data is refused.
    static bool assemble(kv::Runtime& rt, World w, int build, const std::string& dataDir);
};
