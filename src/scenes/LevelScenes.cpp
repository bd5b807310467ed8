/*
 * Builds a playable wave level from a world's data. registerAll ties each scene number to
 * assemble, which calls the loader, picks the table of waves for that scene, and only then creates
 * the player, the combat scene, the spawners and the arsenal. Two layouts meet here: a world with
 * a placed table shares one scene among its levels, while the others have a scene per level. If
 * loading fails or no table fits, the refusal panel is built and assemble stops before the combat
 * scene.
 */
#include "scenes/LevelScenes.h"
#include <cmath>
#include "content/TemplateNames.h"
#include "level/CallistoWave01Spawner.h"
#include "level/EWave01Spawner.h"
#include "level/EWave02Spawner.h"
#include "level/EWave03Spawner.h"
#include "level/EWave04Spawner.h"
#include "level/EWave05Spawner.h"
#include "level/EWave06Spawner.h"
#include "level/EWaveEMPSpawner.h"
#include "level/Gliese581dWave01Spawner.h"
#include "level/Kepler186fWave01Spawner.h"
#include "level/LevelData.h"
#include "level/MWave01Spawner.h"
#include "level/MarsWave01Spawner.h"
#include "level/WorldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/CombatScene.h"
#include "scenes/LevelDataRefusal.h"
#include "state/Player.h"

namespace {

const char* const kWorldTitles[kWorldCount] = {"Earth", "Moon", "Mars", "Callisto", "Kepler-186f", "Gliese 581d"};

WorldSpawner& addWorldSpawner(kv::Object& o, World w) {
    switch (w) {
    case World::Earth: return o.add<EWave01Spawner>();
    case World::Moon: return o.add<MWave01Spawner>();
    case World::Mars: return o.add<MarsWave01Spawner>();
    case World::Callisto: return o.add<CallistoWave01Spawner>();
    case World::Kepler186f: return o.add<Kepler186fWave01Spawner>();
    case World::Gliese581d: break;
    }
    // Gliese581d leaves the switch to land here, so every path returns a spawner; with no default
    // label, a compiler can still warn about a world missing from the cases.
    return o.add<Gliese581dWave01Spawner>();
}

DiamondDebrisSpawner& addDebrisSpawner(kv::Object& o, World w) {
    switch (w) {
    case World::Moon: return o.add<EWave02Spawner>();
    case World::Mars: return o.add<EWave03Spawner>();
    case World::Callisto: return o.add<EWave04Spawner>();
    case World::Kepler186f: return o.add<EWave05Spawner>();
    case World::Earth:
    case World::Gliese581d: break;
    }
    return o.add<EWave06Spawner>();
}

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
    auto& s = spawner.add<EWaveEMPSpawner>();
    s.EMP = templates::Boss4EMP;
    // The scene's value, kept for a selection the interval table has no row for.
    s.tiempoEntreEMPs = w == World::Kepler186f ? EWaveEMPSpawner::kKeplerFirstInterval : EWaveEMPSpawner::kGlieseFirstInterval;
    for (kv::Vec2 at : kEmpLaunchPoints) {
        auto& point = rt.create("EMPLaunchPoint", &spawner);
        point.setPosition({at, 0});
        // The angle swings the point's down onto the origin. The left point (-2.6, 9.2) gives
        // atan2(2.6, 9.2), about +15.8 degrees; the middle one stays at 0 and the right one turns
        // about -15.8.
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
    // Points into data, so it is valid only while data lives.
    const LevelTables* inScene = nullptr;
    if (data->placed) {
        inScene = &*data->placed;
    } else {
        for (auto& t : data->levels)
            if (LevelData::sceneOfLevel(w, t.level) == build) inScene = &t;
    }
    // A file can load and still hold no level for this scene number; stopping here keeps inScene
    // non-null for everything below.
    if (!inScene) {
        error = data->file + ": no level for scene " + std::to_string(build);
        kv::Log::error(error);
        LevelDataRefusal::show(rt, w, file, error);
        return false;
    }

    // Loads the progress record, so a level started directly (or after a
    // crash) pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // 0 stands for a shared scene, which is not tied to one level; otherwise the level found above
    // is passed.
    CombatScene::build(rt, w, data->placed ? 0 : inScene->level);
    fillWorldSpawner(addWorldSpawner(rt.create("WaveSpawner"), w), *data, *inScene);
    if (inScene->debris) fillDebrisSpawner(addDebrisSpawner(rt.create("DiamondSpawner"), w), *data, *inScene);
    if (w == World::Kepler186f || w == World::Gliese581d) addEmpSpawner(rt, w);
    // After the spawners: the weapons read the scene number they record when the level starts.
    if (kv::Object* canvas = rt.findByName("Canvas")) ArsenalPanel::add(rt, *canvas);
    return true;
}

void LevelScenes::registerAll(kv::Runtime& rt, const std::string& dataDir) {
    // The stored lambda outlives this call, so it holds its own copy of the directory. It drops
    // assemble's result: by then a refusal has already been logged and drawn.
    auto add = [&rt, dataDir](World w, int build, const std::string& name) {
        rt.registerScene(build, name, [w, build, dataDir](kv::Runtime& r) { assemble(r, w, build, dataDir); });
    };
    for (int k = LevelData::firstLevel(World::Earth); k <= kWaveLevelsPerWorld; ++k)
        add(World::Earth, LevelData::sceneOfLevel(World::Earth, k), "Earth level " + std::to_string(k));
    for (int k = 1; k <= kWaveLevelsPerWorld; ++k)
        add(World::Moon, LevelData::sceneOfLevel(World::Moon, k), "Moon level " + std::to_string(k));
    for (World w : {World::Mars, World::Callisto, World::Kepler186f, World::Gliese581d})
        add(w, worldTraits(w).sharedLevelScene, std::string(kWorldTitles[worldIndex(w)]) + " levels 1-14");
}
