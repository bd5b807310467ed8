#include "scenes/BossScenes.h"
#include <iterator>
#include <string>
#include "content/BossTable.h"
#include "platform/core/Runtime.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss1Templates.h"
#include "scenes/Boss2Templates.h"
#include "scenes/Boss3Templates.h"
#include "scenes/Boss4Templates.h"
#include "scenes/Boss5Templates.h"
#include "scenes/Boss6Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

// Each boss's scene parts, in boss-table order.
const BossSceneParts* const kParts[] = {
    &Boss1Templates::sceneParts, &Boss2Templates::sceneParts, &Boss3Templates::sceneParts,
    &Boss4Templates::sceneParts, &Boss5Templates::sceneParts, &Boss6Templates::sceneParts,
};
static_assert(std::size(kParts) == kBossCount, "BossScenes: every boss table row needs its scene parts here");

}  // namespace

const BossSceneParts* BossScenes::partsOf(int number) {
    return findBoss(number) ? kParts[number - 1] : nullptr;
}

void BossScenes::assemble(kv::Runtime& rt, const BossDef& boss) {
    const BossSceneParts& parts = *kParts[boss.number - 1];
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // boss's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, boss.world, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, boss.song);
    if (parts.addMarks) parts.addMarks(rt, boss);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    kv::Object* panel = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, parts.healthBar, boss.name);
        caption = &BossSceneKit::addCaption(rt, *canvas, boss.caption);
        if (parts.addPanel) panel = parts.addPanel(rt, *canvas);
    }
    parts.addBoss(rt, boss, caption, panel);
    // After the boss: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void BossScenes::registerScene(kv::Runtime& rt, int number) {
    const BossDef* boss = findBoss(number);
    if (!boss) return;
    rt.registerScene(boss->scene,
                     std::string(worldDef(boss->world).title) + " level 15: boss " + std::to_string(boss->number),
                     [boss](kv::Runtime& r) { assemble(r, *boss); });
}

void BossScenes::registerAll(kv::Runtime& rt) {
    for (const BossDef& boss : kBossTable) registerScene(rt, boss.number);
}
