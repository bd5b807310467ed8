#pragma once
// Where a world's levels come from: the stem of its level data file
// (data/<stem>.json) and the one scene its levels 1-14 share, or -1 where each
// level has a scene of its own (Earth, the Moon). Both are world table fields.
#include "content/WorldTable.h"

inline constexpr const char* levelFileStem(World w) { return worldDef(w).dataFile; }
inline constexpr int sharedLevelScene(World w) { return worldDef(w).sharedLevelScene; }
