#pragma once
// The line a level's loading panel says about what comes in that level, from
// the level's own tables (its waves and the kinds of attacker they send), so
// it stays true when the tables change: how many waves of what, then what is
// new since the level before, the moon in orbit, or the EMP charges. A boss
// level names its boss. Level 1 keeps its world's own note (the world table's).
#include <optional>
#include <string>
#include "content/World.h"

struct WorldLevelData;

namespace LevelNotes {

// Level 2-15 of world w; `data` is the world's level data (null: it could not
// be read, and the line says only what the world table knows).
std::string line(World w, int levelInWorld, const WorldLevelData* data);

// The world's level data as the level scenes read it, or nothing.
std::optional<WorldLevelData> load(World w);

}  // namespace LevelNotes
