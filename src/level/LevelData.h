#pragma once
// The authored level data of one world (data/<world>.json): spawn points,
// attacker template sets, wave tables and the diamond-and-debris tables.
// Loaded and checked when a level scene is built; a file that cannot be used
// is refused with an error naming the file and the entry.
//
//   { "timeBetweenWaves": 5,
//     "spawnPoints": [[x, y], ...],
//     "enemiesToUse": ["Template", ...],
//     "enemiesBySkin": [[...], [...], [...], [...], [...], [...]],   // skin slots 0-5
//     "spawnPointsOf": { "Template": [[x, y], ...], ... },           // optional
//     "levels": [ { "level": k, "waves": [ {"name": "...", "count": n, "rate": r}, ... ],
//                   "enemiesToUse": [...], "enemiesBySkin": [[...] x 6],      // optional
//                   "debris": { "enemies": [...], "waves": [...] } }, ... ],
//     "placed": { "waves": [...], "debris": {...} } }
//
// Earth lists levels 2-14 (level 1 is the tutorial), the other worlds 1-14.
// "debris" is required from the Moon on; "placed" (the tables a shared level
// scene runs when no level 1-14 is selected) only where levels share a scene.
// A level's own template sets replace the world's in its scene; only worlds
// that give each level its own scene (Earth, the Moon) can have them.
// "spawnPointsOf" gives a template spawn points of its own, in place of the
// world's: the shooters of Callisto come in over the top of the screen.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "content/World.h"
#include "level/Wave.h"
#include "platform/core/Math.h"
#include "state/Player.h"

struct DebrisTables {
    std::vector<std::string> enemies;
    std::vector<Wave> waves;
};

struct LevelTables {
    int level = 0;  // 1-14 within the world
    std::vector<Wave> waves;
    std::optional<DebrisTables> debris;
    std::optional<std::vector<std::string>> enemiesToUse;
    std::optional<std::array<std::vector<std::string>, Player::kEquippableSkins>> enemiesBySkin;
};

struct WorldLevelData {
    std::string file;
    World world = World::Earth;
    float timeBetweenWaves = 5;
    std::vector<kv::Vec3> spawnPoints;
    std::map<std::string, std::vector<kv::Vec3>> spawnPointsOf;
    std::vector<std::string> enemiesToUse;
    std::array<std::vector<std::string>, Player::kEquippableSkins> enemiesBySkin;
    std::vector<LevelTables> levels;     // by level, ascending
    std::optional<LevelTables> placed;   // worlds whose levels share one scene

    const LevelTables* level(int k) const;
};

// What a level can finish with. A number outside these stalls a level for ever
// (a spawn every 1e30 s, a countdown of 1e30 s, an attacker spawned where it never
// reaches the planet) or floods it past anything a player can clear.
struct LevelDataLimits {
    static constexpr double kMaxTimeBetweenWaves = 60;     // seconds
    static constexpr double kMinRate = 0.05;               // spawns per second: one every 20 s
    static constexpr double kMaxRate = 30;                 // spawns per second: one every other frame
    static constexpr long long kMaxCount = 500;            // attackers in one wave
    static constexpr double kMaxWaveSeconds = 600;         // count / rate: the length of one wave's spawning
    static constexpr std::size_t kMaxWaves = 100;          // waves in one table
    static constexpr double kMaxReach = 16;                // world units from the planet on each axis:
                                                           // twice the view's half height
};

class LevelData {
public:
    using TemplateCheck = std::function<bool(const std::string& name)>;
    // A world's file is tens of kilobytes; anything past this is not level data.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;

    // The folder of the shipped data files.
    static std::string directory();
    static std::string pathFor(World w, const std::string& dir);

    // Reads and checks one world's file; nullopt with a one-line error.
    static std::optional<WorldLevelData> load(World w, const std::string& path, const TemplateCheck& templateExists,
                                              std::string& error);
    // The same check on a file's text; `path` names it in the error.
    static std::optional<WorldLevelData> parse(World w, const std::string& text, const std::string& path,
                                               const TemplateCheck& templateExists, std::string& error);

    // The scene of wave level k on Earth and the Moon, which give each level its own scene.
    static int sceneOfLevel(World w, int k);
    // The first level the file holds: Earth's level 1 is the tutorial, a scene of its own.
    static int firstLevel(World w) { return worldDef(w).firstListedLevel; }
};
