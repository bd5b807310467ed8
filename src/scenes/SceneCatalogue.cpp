#include "scenes/SceneCatalogue.h"
#include "level/DiamondDebrisSpawner.h"
#include "level/LevelData.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/Boss1Templates.h"
#include "scenes/CombatTemplates.h"
#include "scenes/DemoScene.h"
#include "scenes/EarthBossScene.h"
#include "scenes/FixtureTemplates.h"
#include "scenes/LevelScenes.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/MenuScenes.h"
#include "scenes/ResultScenes.h"
#include "scenes/TutorialScene.h"
#include "scenes/WorldMapScene.h"
#include "state/StateCatalogue.h"

void registerTemplates(kv::Runtime& rt) {
    registerDemoTemplates(rt);
    CombatTemplates::registerAll(rt);
    ArsenalTemplates::registerAll(rt);
    Boss1Templates::registerAll(rt);
    // The level data of the worlds whose enemies are still to come names these.
    FixtureTemplates::registerAll(rt);
}

namespace {
constexpr int kDemoScene = 99;
}  // namespace

void registerScenes(kv::Runtime& rt) {
    MenuScenes::registerAll(rt);
    // The drawing and collider demo, on a build number no game scene uses.
    rt.registerScene(kDemoScene, "Demo", assembleDemoScene);
    WorldMapScene::registerScene(rt);
    LevelSelectScenes::registerAll(rt);
    ResultScenes::registerAll(rt);
    LevelScenes::registerAll(rt, LevelData::directory());
    EarthBossScene::registerScene(rt);
    TutorialScene::registerScene(rt);
}

void bootGame(kv::Runtime& rt) {
    StateCatalogue::registerAll();
    DiamondDebrisSpawner::registerCompletionFlags();
}
