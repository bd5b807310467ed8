#pragma once
// The bosses of the game, one row each: the boss level they end (world and
// scene), their song, the name on their health bar, the caption of their
// intro, where they enter and where they fight, what a first win pays, and the
// rules of their hit areas. The boss count is the table's size; the checks
// under the table stop the build when a world has no boss or a row leaves out
// something. How a boss's scene is put together (its templates and parts)
// lives above this layer, in the scenes' boss assembly table, whose size is
// checked against this one.
#include "content/WorldTable.h"
#include "platform/core/Math.h"

struct BossDef {
    int number;  // 1, 2, ...: row number - 1 is its index
    World world;
    int scene;         // its world's level 15
    const char* song;  // plays in place of the world's level songs
    const char* name;  // on its health bar
    const char* caption;
    // Where the boss (or the spawner that sends it) enters, and where it
    // fights from (its firing or throwing position).
    kv::Vec3 entersAt;
    kv::Vec3 fightsAt;
    int payment;  // platinum of the first win (2 HX come with it)
    // The rules of its hit areas.
    const char* tapSound;
    int missileDamage;
    float hitParticlesNearer;  // world units towards the camera from the impact point
    bool tapsCountWhenDown;
    int fullHealth;
    // The names the command line's --set and --dump-state give the boss's alive
    // flag and its health (none: not shown), and that health before any fight
    // (boss 2's is the copy its hit part keeps of it, which starts at 0).
    const char* aliveField;
    const char* healthField;
    int healthFieldAtStart;
};

inline constexpr BossDef kBossTable[] = {
    {1, World::Earth, scene::EarthBoss, "boss", "SAUCER",
     "A saucer is coming for Earth. Tap it, and hit it with missiles, the HexaCannon and HexaBombs before its laser burns the "
     "planet.",
     {0, 10.5f, 0}, {0, 4.75f, 0}, 2000, "boss1pum", 1, 4.f, true, 300, "Boss1.bossAlive", nullptr, 0},
    {2, World::Moon, scene::MoonBoss, "boss2", "CRYSTAL STATION",
     "A crystal station is over the Moon, throwing diamonds. Tap it and hit it with missiles, the HexaCannon and "
     "HexaBombs, and finish it before it spins up and rams the planet.",
     {0, 10.5f, 0}, {0, 3.9f, 0}, 3000, "boss1pum", 1, 4.f, true, 300, "Boss2.bossAlive", "Controlador.saludBoss2", 0},
    {3, World::Mars, scene::MarsBoss, "boss3", "WARDEN",
     "A warden block guards Mars. Its spheres shrug off taps and missiles: break them with the HexaCannon, or stop them "
     "with a shield or a black hole.",
     {0, 10.5f, 0}, {0, 4.5f, 0}, 4000, "boss3pum", 2, 8.f, true, 700, "Boss3.bossAlive", "Boss3.bossHealth", 700},
    {4, World::Callisto, scene::CallistoBoss, "boss4", "BATTERY",
     "A battery of five cannons hangs over Callisto. Raise shields against its lasers, and tap or beam down the EMP "
     "charge of its centre cannon: one that lands knocks out your shields for 5 seconds.",
     {0, 11.5f, -4}, {0, 11.5f, -4}, 5000, "boss3pum", 2, 8.f, false, 600, "Boss4.boss4Alive", "Boss4.boss4Health", 600},
    {5, World::Kepler186f, scene::KeplerBoss, "boss5", "GUNSHIP",
     "A gunship guards Kepler-186f. Its two cannons fire pairs of lasers: raise shields and strike back. Hurt it "
     "badly and it brings out its gatlings, whose long bursts a shield must stand up to.",
     {0, 11.5f, -4}, {0, 11.5f, -4}, 6000, "boss3pum", 2, 8.f, false, 600, "Boss5.boss5Alive", "Boss5.boss5Health", 600},
    // Under the health bars: the hull's back stays clear of them through every half turn.
    {6, World::Gliese581d, scene::GlieseBoss, "boss6", "WARSHIP",
     "The warship that sent every storm is here. It turns to fire EMP charges from its back, then rakes the planet "
     "with a gatling: twenty shots a burst. Break the charges, shield the bursts, end this.",
     {0, 11.5f, -4}, {0, 4.55f, -4}, 7000, "boss3pum", 2, 4.f, false, 600, "Boss6.boss6Alive", "Boss6.boss6Health", 600},
};

inline constexpr int kBossCount = static_cast<int>(std::size(kBossTable));

// The row of boss `number` (1 to kBossCount); null for any other number.
inline constexpr const BossDef* findBoss(int number) {
    return number >= 1 && number <= kBossCount ? &kBossTable[number - 1] : nullptr;
}
// The boss of a world (every world has one, checked below).
inline constexpr const BossDef& bossOfWorld(World w) {
    for (const BossDef& b : kBossTable)
        if (b.world == w) return b;
    return kBossTable[0];  // not reached: the checks below
}

namespace scene {
// A world's boss level.
inline constexpr int bossOf(World w) { return bossOfWorld(w).scene; }
inline constexpr int levelSelectOf(World w) { return worldDef(w).levelSelect; }
inline constexpr bool isBoss(int build) {
    for (const BossDef& b : kBossTable)
        if (b.scene == build) return true;
    return false;
}
}  // namespace scene

// ------------------------------------------------------------------ the checks

namespace boss_checks {

constexpr int bossesOf(World w) {
    int n = 0;
    for (const BossDef& b : kBossTable) n += b.world == w ? 1 : 0;
    return n;
}
constexpr bool everyWorldHasOneBoss() {
    for (const WorldDef& w : kWorldTable)
        if (bossesOf(w.world) != 1) return false;
    return true;
}

static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return &b - kBossTable == b.number - 1; }),
              "the boss table: row i is boss i + 1 (BossDef::number)");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return worldIndex(b.world) >= 0 && worldIndex(b.world) < kWorldCount; }),
              "the boss table: a boss's world has no row in the world table");
static_assert(everyWorldHasOneBoss(), "the boss table: every world needs exactly one boss (BossDef::world)");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return b.scene > 0; }), "the boss table: a boss has no scene (BossDef::scene)");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return world_checks::named(b.song); }),
              "the boss table: a boss has no song (BossDef::song)");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return world_checks::named(b.name) && world_checks::named(b.caption); }),
              "the boss table: a boss has no name or caption");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return b.payment > 0; }), "the boss table: a boss has no payment");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return b.fullHealth > 0 && world_checks::named(b.aliveField); }),
              "the boss table: a boss has no fullHealth or aliveField");
static_assert(world_checks::everyRow(kBossTable, [](const BossDef& b) { return world_checks::named(b.tapSound) && b.missileDamage > 0; }),
              "the boss table: a boss has no tapSound or missileDamage (the rules of its hit areas)");

}  // namespace boss_checks
