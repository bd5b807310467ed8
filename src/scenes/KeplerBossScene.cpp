#include "scenes/KeplerBossScene.h"
#include "bosses/Boss5.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss5Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kEntersAt{0, 11.5f, -4};  // the nose above the top of the screen
constexpr const char* kBossSong = "boss5";
constexpr const char* kBossName = "GUNSHIP";
constexpr const char* kIntro =
    "A gunship guards Kepler-186f. Its two cannons fire pairs of lasers: raise shields and strike back. Hurt it "
    "badly and it brings out its gatlings, whose long bursts a shield must stand up to.";

}  // namespace

void KeplerBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // boss's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Kepler186f, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, kBossSong);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, Boss5Templates::kHealthBar, kBossName);
        caption = &BossSceneKit::addCaption(rt, *canvas, kIntro);
    }
    Boss5& boss = Boss5Templates::addBoss(rt, kEntersAt);
    if (caption) boss.textoInicial = caption->ref();
    // After the boss: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void KeplerBossScene::registerScene(kv::Runtime& rt) {
    rt.registerScene(scene::KeplerBoss, "Kepler-186f level 15: boss 5", assemble);
}
