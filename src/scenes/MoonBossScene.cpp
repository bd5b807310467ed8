#include "scenes/MoonBossScene.h"
#include <cmath>
#include <string>
#include "bosses/Boss2Spawner.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss2Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kSpawnerAt{0, 10.5f, 0};  // above the top of the screen
constexpr kv::Vec3 kThrowingPosition{0, 3.9f, 0};
constexpr kv::Vec3 kRamTarget{0, 0, 0};      // the planet's middle
// The launch points lie on an arc under the station, outside its pulling ring,
// from its lower left (the first) to its lower right (the last).
constexpr float kLaunchArc = 2.6f;
constexpr float kLaunchFromDeg = 200, kLaunchToDeg = 340;
constexpr const char* kBossSong = "boss2";
constexpr const char* kIntro =
    "A crystal station is over the Moon, throwing diamonds. Tap it and hit it with missiles, the HexaCannon and "
    "HexaBombs, and finish it before it spins up and rams the planet.";
constexpr const char* kBarName = "CRYSTAL STATION";

void addFightMarks(kv::Runtime& rt) {
    rt.create(Boss2Templates::kWayPoint).setPosition(kThrowingPosition);
    rt.create(Boss2Templates::kTarget).setPosition(kRamTarget);
    for (int i = 0; i < Boss2Templates::kLaunchPoints; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(Boss2Templates::kLaunchPoints - 1);
        float a = (kLaunchFromDeg + (kLaunchToDeg - kLaunchFromDeg) * t) * kv::kDegToRad;
        rt.create(Boss2Templates::kLaunchPoint + std::to_string(i))
            .setPosition(kThrowingPosition + kv::Vec3{kLaunchArc * std::cos(a), kLaunchArc * std::sin(a), 0});
    }
}

}  // namespace

void MoonBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // spawner's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Moon, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, kBossSong);
    addFightMarks(rt);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, Boss2Templates::kHealthBar, kBarName);
        caption = &BossSceneKit::addCaption(rt, *canvas, kIntro);
    }
    auto& spawnerObject = rt.create(kSpawner);
    spawnerObject.setPosition(kSpawnerAt);
    auto& spawner = spawnerObject.add<Boss2Spawner>();
    spawner.boss2 = templates::Boss2;
    if (caption) spawner.textoInicial = caption->ref();
    // After the spawner: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void MoonBossScene::registerScene(kv::Runtime& rt) { rt.registerScene(scene::MoonBoss, "Moon level 15: boss 2", assemble); }
