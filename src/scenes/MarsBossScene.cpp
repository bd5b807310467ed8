#include "scenes/MarsBossScene.h"
#include "bosses/Boss3.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss3Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kEntersAt{0, 10.5f, 0};  // above the top of the screen
constexpr kv::Vec3 kFiringPosition{0, 4.5f, 0};
constexpr const char* kBossSong = "boss3";
constexpr const char* kBossName = "WARDEN";
constexpr const char* kIntro =
    "A warden block guards Mars. Its spheres shrug off taps and missiles: break them with the HexaCannon, or stop them "
    "with a shield or a black hole.";

}  // namespace

void MarsBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // boss's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Mars, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, kBossSong);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, Boss3Templates::kHealthBar, kBossName);
        caption = &BossSceneKit::addCaption(rt, *canvas, kIntro);
    }
    Boss3& boss = Boss3Templates::addBoss(rt, kEntersAt, kFiringPosition);
    if (caption) boss.textoInicial = caption->ref();
    // After the boss: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void MarsBossScene::registerScene(kv::Runtime& rt) { rt.registerScene(scene::MarsBoss, "Mars level 15: boss 3", assemble); }
