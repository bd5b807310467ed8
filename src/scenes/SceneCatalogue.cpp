#include "scenes/SceneCatalogue.h"
#include "audio/GameSounds.h"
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
#include "platform/ui/UiTheme.h"
#include "state/StateCatalogue.h"
#include "content/Palette.h"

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
    GameSounds::install();
    // The runtime's widgets wear the game's colours.
    kv::UiTheme& theme = kv::UiTheme::current();
    theme.text = Palette::text;
    theme.textSecondary = Palette::textSecondary;
    theme.accent = Palette::primary;
    theme.success = Palette::success;
    theme.locked = Palette::locked;
    theme.buttonFill = Palette::buttonFill;
    theme.track = Palette::track;
    theme.toggleOff = Palette::toggleOff;
    theme.textSize = TextSize::body;
    StateCatalogue::registerAll();
    DiamondDebrisSpawner::registerCompletionFlags();
}
