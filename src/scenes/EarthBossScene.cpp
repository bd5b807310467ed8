#include "scenes/EarthBossScene.h"
#include "bosses/BossSpawner.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss1Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kSpawnerAt{0, 10.5f, 0};  // above the top of the screen
constexpr kv::Vec3 kFiringPosition{0, 4.75f, 0};
constexpr const char* kBossSong = "boss";
constexpr const char* kIntro =
    "A saucer is coming for Earth. Tap it, and hit it with missiles, the HexaCannon and HexaBombs before its laser burns the planet.";

void addFightMarks(kv::Runtime& rt) {
    rt.create(Boss1Templates::kWayPoint).setPosition(kFiringPosition);
    float surface = kFiringPosition.y - Boss1Templates::kMuzzleBelow - Boss1Templates::kBeamReach;
    rt.create(Boss1Templates::kTarget).setPosition({0, surface, 0});
}

}  // namespace

void EarthBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // spawner's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Earth, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, kBossSong);
    addFightMarks(rt);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, Boss1Templates::kHealthBar, "SAUCER");
        caption = &BossSceneKit::addCaption(rt, *canvas, kIntro);
    }
    auto& spawnerObject = rt.create(kSpawner);
    spawnerObject.setPosition(kSpawnerAt);
    auto& spawner = spawnerObject.add<BossSpawner>();
    spawner.boss1 = templates::Boss1;
    if (caption) spawner.textoInicial = caption->ref();
    // After the spawner: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void EarthBossScene::registerScene(kv::Runtime& rt) { rt.registerScene(scene::EarthBoss, "Earth level 15: boss 1", assemble); }
