/*
 * Gathers the registrations of the game's templates and scenes, and the setup that comes before
 * them, into three calls for the program's start. Each of the first two passes the runtime on to
 * the classes that own the content, so a new group of templates or scenes has to be added to its
 * list here to be known by name or number. The third fills process-wide state instead: sounds,
 * widget theme and the fields and flags registered on the game state.
 */
#include "scenes/SceneCatalogue.h"
#include "audio/GameSounds.h"
#include "bosses/BossBase.h"
#include "content/Palette.h"
#include "level/DiamondDebrisSpawner.h"
#include "level/LevelData.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiTheme.h"
#include "scenes/AchievementsScene.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/Boss1Templates.h"
#include "scenes/Boss2Templates.h"
#include "scenes/Boss3Templates.h"
#include "scenes/Boss4Templates.h"
#include "scenes/Boss5Templates.h"
#include "scenes/Boss6Templates.h"
#include "scenes/BossScenes.h"
#include "scenes/CombatTemplates.h"
#include "scenes/DebrisTemplates.h"
#include "scenes/HouseAdArt.h"
#include "scenes/LevelScenes.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/MenuScenes.h"
#include "scenes/ResultScenes.h"
#include "scenes/ShooterTemplates.h"
#include "scenes/TutorialScene.h"
#include "scenes/WorldMapScene.h"
#include "state/GameState.h"
#include "state/StateCatalogue.h"

void registerTemplates(kv::Runtime& rt) {
    CombatTemplates::registerAll(rt);
    DebrisTemplates::registerAll(rt);
    ArsenalTemplates::registerAll(rt);
    Boss1Templates::registerAll(rt);
    Boss2Templates::registerAll(rt);
    Boss3Templates::registerAll(rt);
    // Callisto's drones and capsules and their small lasers.
    ShooterTemplates::registerAll(rt);
    Boss4Templates::registerAll(rt);
    Boss5Templates::registerAll(rt);
    // Boss 6, the warship (its shots and charges are the ones above).
    Boss6Templates::registerAll(rt);
    // The house-ad panel draws its pictures from these.
    HouseAdArt::registerAll(rt);
}

void registerScenes(kv::Runtime& rt) {
    MenuScenes::registerAll(rt);
    WorldMapScene::registerScene(rt);
    LevelSelectScenes::registerAll(rt);
    ResultScenes::registerAll(rt);
    // The level scenes also take the directory of the level data, the one argument besides the
    // runtime that a registration here needs.
    LevelScenes::registerAll(rt, LevelData::directory());
    BossScenes::registerAll(rt);
    TutorialScene::registerScene(rt);
    AchievementsScene::registerScene(rt);
}

void bootGame(kv::Runtime& rt) {
    GameSounds::install();
    // The runtime's widgets wear the game's colours.
    kv::UiTheme& theme = kv::UiTheme::current();
    // `theme` refers to the shared current theme, so these assignments change what the runtime
    // itself holds. Fields not named here keep the values they had.
    theme.text = Palette::text;
    theme.textSecondary = Palette::textSecondary;
    theme.accent = Palette::primary;
    theme.success = Palette::success;
    theme.locked = Palette::locked;
    theme.buttonFill = Palette::buttonFill;
    theme.track = Palette::track;
    theme.toggleOff = Palette::toggleOff;
    theme.textSize = TextSize::body;
    // The boss fields and the debris spawner's completion flags go on this one GameState, the same
    // object the runtime hands to the scenes.
    GameState& game = gameState(rt);
    StateCatalogue::registerAll(rt);
    BossBase::registerStateFields(game);
    DiamondDebrisSpawner::registerCompletionFlags(game);
}
