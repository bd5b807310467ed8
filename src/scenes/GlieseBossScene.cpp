#include "scenes/GlieseBossScene.h"
#include "bosses/Boss6.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss6Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kEntersAt{0, 11.5f, -4};  // the hull and the cabin above the top of the screen
// Under the health bars: the hull's back stays clear of them through every half turn.
constexpr kv::Vec3 kFiringPosition{0, 4.55f, -4};
constexpr const char* kBossSong = "boss6";
constexpr const char* kBossName = "WARSHIP";
constexpr const char* kIntro =
    "The warship that sent every storm is here. It turns to fire EMP charges from its back, then rakes the planet "
    "with a gatling: twenty shots a burst. Break the charges, shield the bursts, end this.";

}  // namespace

void GlieseBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // boss's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Gliese581d, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, kBossSong);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, Boss6Templates::kHealthBar, kBossName);
        caption = &BossSceneKit::addCaption(rt, *canvas, kIntro);
    }
    Boss6& boss = Boss6Templates::addBoss(rt, kEntersAt);
    if (caption) boss.textoInicial = caption->ref();
    boss.bossWayPoint = kFiringPosition;
    // After the boss: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void GlieseBossScene::registerScene(kv::Runtime& rt) {
    rt.registerScene(scene::GlieseBoss, "Gliese 581d level 15: boss 6", assemble);
}
