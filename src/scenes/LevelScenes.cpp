#include "scenes/LevelScenes.h"
#include <cmath>
#include <iterator>
#include "content/TemplateNames.h"
#include "level/CallistoWave01Spawner.h"
#include "level/EarthWave01Spawner.h"
#include "level/MoonDebrisSpawner.h"
#include "level/MarsDebrisSpawner.h"
#include "level/CallistoDebrisSpawner.h"
#include "level/KeplerDebrisSpawner.h"
#include "level/GlieseDebrisSpawner.h"
#include "level/EmpChargeSpawner.h"
#include "level/Gliese581dWave01Spawner.h"
#include "level/Kepler186fWave01Spawner.h"
#include "level/LevelData.h"
#include "level/MoonWave01Spawner.h"
#include "level/MarsWave01Spawner.h"
#include "level/WorldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/CombatScene.h"
#include "scenes/LevelDataRefusal.h"
#include "state/Player.h"

namespace {

template <typename Spawner, typename Base>
Base& add(kv::Object& o) {
    return o.add<Spawner>();
}

// Each world's wave spawner and diamond-and-debris spawner, in world-table order
// (null: the world has none, as the world table says).
WorldSpawner& (*const kWorldSpawners[])(kv::Object&) = {
    add<EarthWave01Spawner, WorldSpawner>,         add<MoonWave01Spawner, WorldSpawner>,
    add<MarsWave01Spawner, WorldSpawner>,      add<CallistoWave01Spawner, WorldSpawner>,
    add<Kepler186fWave01Spawner, WorldSpawner>, add<Gliese581dWave01Spawner, WorldSpawner>,
};
DiamondDebrisSpawner& (*const kDebrisSpawners[])(kv::Object&) = {
    nullptr,
    add<MoonDebrisSpawner, DiamondDebrisSpawner>,
    add<MarsDebrisSpawner, DiamondDebrisSpawner>,
    add<CallistoDebrisSpawner, DiamondDebrisSpawner>,
    add<KeplerDebrisSpawner, DiamondDebrisSpawner>,
    add<GlieseDebrisSpawner, DiamondDebrisSpawner>,
};
static_assert(std::size(kWorldSpawners) == kWorldCount, "LevelScenes: every world table row needs its wave spawner here");
static_assert(std::size(kDebrisSpawners) == kWorldCount,
              "LevelScenes: every world table row needs its diamond-and-debris spawner here (null for none)");

WorldSpawner& addWorldSpawner(kv::Object& o, World w) { return kWorldSpawners[worldIndex(w)](o); }

// The scene's table supplies the waves, the world's data the spawn points and the timing. Enemy
// lists come from the table when it has its own, otherwise from the world. With a placed table,
// the waves of each listed level also go into slot level - 1, so level 14 fills slot 13.
void fillWorldSpawner(WorldSpawner& s, const WorldLevelData& d, const LevelTables& inScene) {
    s.waves = inScene.waves;
    s.spawnPoints = d.spawnPoints;
    s.spawnPointsOf = d.spawnPointsOf;
    s.timeBetweenWaves = d.timeBetweenWaves;
    s.enemiesToUse = inScene.enemiesToUse.value_or(d.enemiesToUse);
    s.enemies = inScene.enemiesBySkin.value_or(d.enemiesBySkin);
    if (d.placed)
        for (auto& t : d.levels) s.levelWaves[t.level - 1] = t.waves;
}

// Needs inScene.debris to hold a value, which assemble checks before calling.
void fillDebrisSpawner(DiamondDebrisSpawner& s, const WorldLevelData& d, const LevelTables& inScene) {
    s.waves = inScene.debris->waves;
    s.enemies = inScene.debris->enemies;
    s.spawnPoints = d.spawnPoints;
    s.timeBetweenWaves = d.timeBetweenWaves;
    if (d.placed)
        for (auto& t : d.levels) {
            s.specialWave[t.level - 1] = t.debris->waves;
            s.enemiesWave[t.level - 1] = t.debris->enemies;
        }
}

// ------------------------------------------------------------------ EMP charges
// Kepler-186f and Gliese 581d launch EMP charges at the planet from above the
// top of the screen, each launch point turned so that its down faces the planet.
constexpr kv::Vec2 kEmpLaunchPoints[] = {{-2.6f, 9.2f}, {0, 9.4f}, {2.6f, 9.2f}};

void addEmpSpawner(kv::Runtime& rt, World w) {
    auto& spawner = rt.create("EMPSpawner");
    auto& s = spawner.add<EmpChargeSpawner>();
    s.EMP = templates::Boss4EMP;
    // The scene's value, kept for a selection the interval table has no row for.
    s.secondsBetweenEmps = w == World::Kepler186f ? EmpChargeSpawner::kKeplerFirstInterval : EmpChargeSpawner::kGlieseFirstInterval;
    for (kv::Vec2 at : kEmpLaunchPoints) {
        auto& point = rt.create("EMPLaunchPoint", &spawner);
        point.setPosition({at, 0});
        point.setRotation(kv::Quat::zRotation(std::atan2(-at.x, at.y) * kv::kRadToDeg));
        s.spawnPoints.push_back(point.ref());
    }
}

}  // namespace

bool LevelScenes::assemble(kv::Runtime& rt, World w, int build, const std::string& dataDir) {
    std::string error;
    const std::string file = LevelData::pathFor(w, dataDir);
    auto data = LevelData::load(w, file, [&rt](const std::string& n) { return rt.hasTemplate(n); }, error);
    if (!data) {
        kv::Log::error(error);
        LevelDataRefusal::show(rt, w, file, error);
        return false;
    }
    const LevelTables* inScene = nullptr;
    if (data->placed) {
        inScene = &*data->placed;
    } else {
        for (auto& t : data->levels)
            if (LevelData::sceneOfLevel(w, t.level) == build) inScene = &t;
    }
    if (!inScene) {
        error = data->file + ": no level for scene " + std::to_string(build);
        kv::Log::error(error);
        LevelDataRefusal::show(rt, w, file, error);
        return false;
    }

    // Loads the progress record, so a level started directly (or after a
    // crash) pays on top of what the store holds.
    rt.create("Player").add<Player>();
    CombatScene::build(rt, w, data->placed ? 0 : inScene->level);
    fillWorldSpawner(addWorldSpawner(rt.create("WaveSpawner"), w), *data, *inScene);
    if (inScene->debris && kDebrisSpawners[worldIndex(w)])
        fillDebrisSpawner(kDebrisSpawners[worldIndex(w)](rt.create("DiamondSpawner")), *data, *inScene);
    if (worldDef(w).launchesEmpCharges) addEmpSpawner(rt, w);
    // After the spawners: the weapons read the scene number they record when the level starts.
    if (kv::Object* canvas = rt.findByName("Canvas")) ArsenalPanel::add(rt, *canvas);
    return true;
}

void LevelScenes::registerAll(kv::Runtime& rt, const std::string& dataDir) {
    auto add = [&rt, dataDir](World w, int build, const std::string& name) {
        rt.registerScene(build, name, [w, build, dataDir](kv::Runtime& r) { assemble(r, w, build, dataDir); });
    };
    // The worlds with a scene per level first, then those whose levels share one.
    for (const WorldDef& d : kWorldTable)
        if (d.firstLevelScene > 0)
            for (int k = LevelData::firstLevel(d.world); k <= kWaveLevelsPerWorld; ++k)
                add(d.world, LevelData::sceneOfLevel(d.world, k), std::string(d.title) + " level " + std::to_string(k));
    for (const WorldDef& d : kWorldTable)
        if (d.sharedLevelScene > 0) add(d.world, d.sharedLevelScene, std::string(d.title) + " levels 1-14");
}
