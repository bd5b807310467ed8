#include "scenes/CallistoBossScene.h"
#include "bosses/Boss4.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss4Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kEntersAt{0, 11.5f, -4};  // the barrels' tips above the top of the screen
constexpr const char* kBossSong = "boss4";
constexpr const char* kBossName = "BATTERY";
constexpr const char* kIntro =
    "A battery of five cannons hangs over Callisto. Raise shields against its lasers, and tap or beam down the EMP "
    "charge of its centre cannon: one that lands knocks out your shields for 5 seconds.";

// Over the open field under the planet, where the caption stood during the intro.
constexpr kv::Vec2 kNoticeSize{860, 190};
constexpr float kNoticeBelowCentre = 330;

kv::Object& addNotice(kv::Runtime& rt, kv::Object& canvas) {
    auto& notice = kit::node(rt, CallistoBossScene::kNotice, canvas, {0.5f, 0.5f}, kNoticeSize, {0, -kNoticeBelowCentre});
    auto& back = kit::panel(notice, 28);
    back.rimColor = Palette::Boss4::emp;
    back.glowColor = Palette::Boss4::emp.withAlpha(0.4f);
    kit::text(rt, "Titulo", notice, {0.5f, 1}, {820, 70}, {0, -48}, "SHIELDS DISABLED", 56, Palette::Boss4::emp, true);
    kit::text(rt, "Texto", notice, {0.5f, 0}, {820, 70}, {0, 50}, "An EMP hit the planet: no shields for 5 s", 36);
    notice.setActive(false);
    return notice;
}

}  // namespace

void CallistoBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // boss's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Callisto, kLevelsPerWorld);
    BossSceneKit::playBossSong(rt, kBossSong);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    kv::Object* notice = nullptr;
    if (canvas) {
        BossSceneKit::addBossBar(rt, *canvas, Boss4Templates::kHealthBar, kBossName);
        caption = &BossSceneKit::addCaption(rt, *canvas, kIntro);
        notice = &addNotice(rt, *canvas);
    }
    Boss4& boss = Boss4Templates::addBoss(rt, kEntersAt);
    if (caption) boss.textoInicial = caption->ref();
    if (notice) boss.escudosDeshabilitadosCanvas = notice->ref();
    // After the boss: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void CallistoBossScene::registerScene(kv::Runtime& rt) {
    rt.registerScene(scene::CallistoBoss, "Callisto level 15: boss 4", assemble);
}
