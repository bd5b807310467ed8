#pragma once
// Where a world's levels come from: the stem of its level data file
// (data/<stem>.json) and the one scene its levels 1-14 share, or -1 where each
// level has a scene of its own (Earth, the Moon).
#include "content/SceneId.h"
#include "content/World.h"

inline constexpr const char* levelFileStem(World w) {
    constexpr const char* kStems[kWorldCount] = {"earth", "moon", "mars", "callisto", "kepler186f", "gliese581d"};
    return kStems[worldIndex(w)];
}

inline constexpr int sharedLevelScene(World w) {
    switch (w) {
    case World::Mars: return scene::MarsLevels;
    case World::Callisto: return scene::CallistoLevels;
    case World::Kepler186f: return scene::KeplerLevels;
    case World::Gliese581d: return scene::GlieseLevels;
    case World::Earth:
    case World::Moon: break;
    }
    return -1;
}
