#pragma once
// The six worlds in the order of the progress counter: level k of world w
// sets `level` to 15 * w + k.
enum class World : int { Earth = 0, Moon = 1, Mars = 2, Callisto = 3, Kepler186f = 4, Gliese581d = 5 };

inline constexpr int kWorldCount = 6;
inline constexpr int kLevelsPerWorld = 15;
// Levels 1-14 of a world are wave levels; 15 is its boss level.
inline constexpr int kWaveLevelsPerWorld = 14;

inline constexpr int worldIndex(World w) { return static_cast<int>(w); }
inline constexpr int progressValue(World w, int levelInWorld) { return kLevelsPerWorld * worldIndex(w) + levelInWorld; }
