#pragma once
// The worlds of the game, one row each: where a world's levels come from, what
// it is called, its scenes, what its levels pay, how its spawners differ and
// what it looks like. The world count is the table's size; the checks under
// the table stop the build when a row leaves out something a world needs.
// Its boss is the row of the boss table (content/BossTable.h) with its world.
//
// Level k of world w sets the progress counter `level` to 15 * w + k.
#include <array>
#include <cstddef>
#include "content/Palette.h"
#include "content/SceneId.h"

enum class World : int { Earth = 0, Moon = 1, Mars = 2, Callisto = 3, Kepler186f = 4, Gliese581d = 5 };

inline constexpr int kLevelsPerWorld = 15;
// Levels 1-14 of a world are wave levels; 15 is its boss level.
inline constexpr int kWaveLevelsPerWorld = 14;

// Something in a world's sky, far behind the fight (dimmed, touching nothing).
struct Landmark {
    enum class Kind {
        None,
        Earth,     // the blue planet, oceans and land under its air
        Moonlet,   // a small lumpy moon
        GasGiant,  // banded, with its red spot (Jupiter)
        RedDwarf,  // the world's star, throwing coronal ejections
        Planet,    // a neighbour world: a lit disc with bands, and a ring when `glow` has any
    };
    Kind kind = Kind::None;
    kv::Vec2 at{};     // world units, the planet at the origin
    float radius = 0;  // world units
    // Earth: ocean, land, air. Moonlet: rock, craters. RedDwarf: body, core, glow.
    // Planet: body, bands, ring.
    kv::Color body{}, detail{}, glow{};
};

// What the world does to its rocks in the classic look (the skins keep theirs):
// their colour taken a share of the way to a tint, and a detail drawn once per
// tap the rock takes, so the kinds stay apart.
struct WorldRocks {
    enum class Detail { None, Craters, Dust, Frost, Crystals, Spores };
    kv::Color tint{};
    float share = 0;
    Detail detail = Detail::None;
    kv::Color detailColour{};
};

// What a world's combat scenes look like: the sky, the planet, the moon that
// circles it in the levels that have one, and the level songs; then the sky's
// own gradient, dust blowing across it, what stands in it and the rocks' look.
struct WorldLook {
    // Scars: a dark crust pocked with bright icy craters (Callisto's face, CallistoArt).
    enum class Surface { Continents, Craters, Bands, Scars };
    static constexpr int kMaxMoonLevels = 5;
    static constexpr int kMaxSongs = 3;
    static constexpr int kMaxLandmarks = 2;

    kv::Color nebula;
    kv::Color planet, surface;
    Surface surfaceKind;
    bool hasAtmosphere;
    kv::Color atmosphere;
    kv::Color moon;
    std::array<int, kMaxMoonLevels> moonLevels;  // levels (1-14) whose scene has the orbiting moon; 0 ends the list
    std::array<const char*, kMaxSongs> songs;    // the level songs; null ends the list
    kv::Color skyTop, skyBottom;
    kv::Color dust;  // motes blowing across the sky; no alpha: none
    std::array<Landmark, kMaxLandmarks> landmarks;
    WorldRocks rocks;
};

struct WorldDef {
    World world;
    const char* dataFile;        // the stem of the level data file, data/<dataFile>.json
    const char* title;           // "Kepler-186f": scene names and texts
    const char* capsTitle;       // "KEPLER-186F": the world map, the results, the level select's heading
    const char* fieldName;       // "Kepler186f": the level select's root object is <fieldName>Script
    const char* firstLevelNote;  // said while level 1 of the world loads
    // Earth and the Moon have a scene per level, from this one on (level 1's
    // scene); the later worlds share one scene for levels 1-14 (-1 where unused).
    int firstLevelScene;
    int sharedLevelScene;
    int levelSelect;
    // Earth's tutorial button is placed apart, so its list starts at level 2.
    int firstListedLevel;
    // A first clear of wave level k pays platinumBase + 100 k.
    int platinumBase;
    // Every world but Earth has a diamond-and-debris spawner; from Mars on, a
    // diamond-and-debris wave waits only while diamonds and debris both remain.
    bool hasDebrisSpawner;
    bool debrisWaitsForBothKinds;
    // Levels of this world launch EMP charges at the planet.
    bool launchesEmpCharges;
    WorldLook look;
};

namespace world_rows {
using S = WorldLook::Surface;
using L = Landmark::Kind;
using D = WorldRocks::Detail;
inline constexpr kv::Color kGrey = Palette::Moon::rock;
inline constexpr kv::Color kNone{0, 0, 0, 0};
}  // namespace world_rows

inline constexpr WorldDef kWorldTable[] = {
    {World::Earth, "earth", "Earth", "EARTH", "Earth",
     "Lieutenant Tanya, orbital defence. First watch over the blue planet: tap every rock before it lands.",
     scene::Tutorial, -1, scene::EarthSelect, 2, 200, false, false, false,
     {Palette::Earth::nebula, Palette::Earth::ocean, Palette::Earth::land, world_rows::S::Continents, true,
      Palette::Earth::atmosphere, world_rows::kGrey, {5, 8, 11, 13, 14}, {"level1", "level2", "level3"},
      Palette::spaceTop, Palette::spaceBottom, world_rows::kNone, {}, {}}},
    {World::Moon, "moon", "Moon", "MOON", "Moon",
     "Did you know? The Moon drifts about 3.8 cm further from Earth every year.",
     scene::FirstMoonWave, -1, scene::MoonSelect, 1, 900, true, false, false,
     {Palette::Moon::nebula, world_rows::kGrey, Palette::Moon::ground, world_rows::S::Craters, false, {}, world_rows::kGrey,
      {}, {"level2", "level3", "level4"},
      Palette::Moon::skyTop, Palette::Moon::skyBottom, world_rows::kNone,
      {{{world_rows::L::Earth, {-3.2f, -2.2f}, 0.9f, Palette::Earth::ocean, Palette::Earth::land, Palette::Earth::atmosphere}}},
      {Palette::Moon::rock, 0.25f, world_rows::D::Craters, Palette::Moon::crater}}},
    {World::Mars, "mars", "Mars", "MARS", "Mars",
     "Did you know? Olympus Mons on Mars stands nearly three times as tall as Mount Everest.",
     -1, scene::MarsLevels, scene::MarsSelect, 1, 1600, true, true, false,
     {Palette::Mars::nebula, Palette::Mars::rock, Palette::Mars::ground, world_rows::S::Craters, true,
      Palette::Mars::atmosphere, Palette::Mars::moon, {}, {"level3", "level4", "level5"},
      Palette::Mars::skyTop, Palette::Mars::skyBottom, Palette::Mars::dust,
      {{{world_rows::L::Moonlet, {3.1f, 3.5f}, 0.34f, Palette::Mars::phobos, Palette::Mars::ground, world_rows::kNone}}},
      {Palette::Mars::rock, 0.2f, world_rows::D::Dust, Palette::Mars::dust}}},
    {World::Callisto, "callisto", "Callisto", "CALLISTO", "Callisto",
     "Did you know? Callisto is the most heavily cratered body in the Solar System.",
     -1, scene::CallistoLevels, scene::CallistoSelect, 1, 2300, true, true, false,
     {Palette::Callisto::nebula, Palette::Callisto::rock, Palette::Callisto::ground, world_rows::S::Scars, false, {},
      world_rows::kGrey, {}, {"level4", "level5", "level6"},
      Palette::Callisto::skyTop, Palette::Callisto::skyBottom, world_rows::kNone,
      {{{world_rows::L::GasGiant, {-6.0f, 3.6f}, 4.6f, Palette::Callisto::jupiter, Palette::Callisto::jupiterBand, world_rows::kNone}}},
      {Palette::Callisto::rock, 0.2f, world_rows::D::Frost, Palette::Callisto::frost}}},
    {World::Kepler186f, "kepler186f", "Kepler-186f", "KEPLER-186F", "Kepler186f",
     "Did you know? Kepler-186f was the first Earth-sized planet found in the habitable zone of another star.",
     -1, scene::KeplerLevels, scene::KeplerSelect, 1, 3000, true, true, true,
     {Palette::Kepler::nebula, Palette::Kepler::rock, Palette::Kepler::ground, world_rows::S::Bands, true,
      Palette::Kepler::atmosphere, world_rows::kGrey, {}, {"level5", "level6"},
      Palette::Kepler::skyTop, Palette::Kepler::skyBottom, world_rows::kNone,
      {{{world_rows::L::RedDwarf, {3.9f, 5.3f}, 2.2f, Palette::RedDwarf::keplerStar, Palette::RedDwarf::keplerCore,
         Palette::RedDwarf::keplerGlow},
        {world_rows::L::Planet, {-3.4f, 1.3f}, 0.42f, Palette::Kepler::sibling, Palette::Kepler::siblingBand, world_rows::kNone}}},
      {Palette::Kepler::ground, 0.2f, world_rows::D::Crystals, Palette::Kepler::atmosphere}}},
    {World::Gliese581d, "gliese581d", "Gliese 581d", "GLIESE 581D", "Gliese581d",
     "Did you know? Gliese 581, the star of Gliese 581d, is a red dwarf about 20 light-years from us.",
     -1, scene::GlieseLevels, scene::GlieseSelect, 1, 3700, true, true, true,
     {Palette::Gliese::nebula, Palette::Gliese::sea, Palette::Gliese::land, world_rows::S::Continents, true,
      Palette::Gliese::atmosphere, world_rows::kGrey, {}, {"level5", "level6"},
      Palette::Gliese::skyTop, Palette::Gliese::skyBottom, world_rows::kNone,
      {{{world_rows::L::RedDwarf, {-3.5f, 4.4f}, 1.1f, Palette::Gliese::star, Palette::Gliese::starCore, Palette::Gliese::starGlow},
        {world_rows::L::Planet, {3.3f, -1.4f}, 0.5f, Palette::Gliese::sibling, Palette::Gliese::siblingRing,
         Palette::Gliese::siblingRing}}},
      {Palette::Gliese::land, 0.2f, world_rows::D::Spores, Palette::Gliese::atmosphere}}},
};

inline constexpr int kWorldCount = static_cast<int>(std::size(kWorldTable));

inline constexpr int worldIndex(World w) { return static_cast<int>(w); }
inline constexpr int progressValue(World w, int levelInWorld) { return kLevelsPerWorld * worldIndex(w) + levelInWorld; }
inline constexpr const WorldDef& worldDef(World w) { return kWorldTable[worldIndex(w)]; }

// ------------------------------------------------------------------ the checks

namespace world_checks {

// True when every row of a table passes the test (the boss table's checks use it too).
template <typename Row, std::size_t N, typename Test>
constexpr bool everyRow(const Row (&rows)[N], Test test) {
    for (const Row& r : rows)
        if (!test(r)) return false;
    return true;
}
constexpr bool named(const char* s) { return s != nullptr && s[0] != '\0'; }

static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return &w - kWorldTable == worldIndex(w.world); }),
              "the world table: row i is world i (World enum order)");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return named(w.dataFile); }),
              "the world table: a world has no level data file (WorldDef::dataFile)");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return named(w.title) && named(w.capsTitle) && named(w.fieldName); }),
              "the world table: a world has no title, capsTitle or fieldName");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return named(w.firstLevelNote); }),
              "the world table: a world has no firstLevelNote");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return (w.firstLevelScene > 0) != (w.sharedLevelScene > 0); }),
              "the world table: a world needs its level scenes (firstLevelScene or sharedLevelScene, one of them)");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return w.levelSelect > 0; }),
              "the world table: a world has no level select scene (WorldDef::levelSelect)");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return w.firstListedLevel >= 1 && w.platinumBase > 0; }),
              "the world table: a world has no firstListedLevel or platinumBase (its progression rows)");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return w.look.songs[0] != nullptr; }),
              "the world table: a world has no level song (WorldLook::songs)");
static_assert(everyRow(kWorldTable, [](const WorldDef& w) { return w.look.skyTop.a > 0 && w.look.skyBottom.a > 0; }),
              "the world table: a world has no sky (WorldLook::skyTop, skyBottom)");
static_assert(everyRow(kWorldTable,
                       [](const WorldDef& w) {
                           for (const Landmark& l : w.look.landmarks)
                               if (l.kind != Landmark::Kind::None && l.radius <= 0) return false;
                           return true;
                       }),
              "the world table: a landmark has no size (Landmark::radius)");

}  // namespace world_checks
