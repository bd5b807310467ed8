#include "scenes/EarthBossScene.h"
#include "audio/CancionesScript.h"
#include "audio/PlaybackChannel.h"
#include "bosses/BossSpawner.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss1Templates.h"
#include "scenes/CombatScene.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"
#include "state/Player.h"

namespace {

constexpr kv::Vec3 kSpawnerAt{0, 10.5f, 0};  // above the top of the screen
constexpr kv::Vec3 kFiringPosition{0, 4.75f, 0};
constexpr const char* kBossSong = "boss";

// The boss levels play the boss song instead of the world's level songs.
void playBossSong(kv::Runtime& rt) {
    auto* picker = rt.findComponent<CancionesScript>();
    if (!picker) return;
    for (auto& song : picker->canciones)
        if (PlaybackChannel* c = song.get()) c->object().destroy();
    picker->canciones.clear();
    auto& channel = rt.create(kBossSong, &picker->object()).add<PlaybackChannel>();
    channel.setClip(kv::Runtime::songs().music(kBossSong));
    channel.setLoop(true);
    picker->canciones.push_back(channel.ref<PlaybackChannel>());
}

void addFightMarks(kv::Runtime& rt) {
    rt.create(Boss1Templates::kWayPoint).setPosition(kFiringPosition);
    float surface = kFiringPosition.y - Boss1Templates::kMuzzleBelow - Boss1Templates::kBeamReach;
    rt.create(Boss1Templates::kTarget).setPosition({0, surface, 0});
}

void addBossBar(kv::Runtime& rt, kv::Object& canvas) {
    auto& track = kit::node(rt, "BarraBoss", canvas, {0.5f, 1}, {760, 34}, {0, -200});
    kit::framed(track, Palette::buttonFill, Palette::Ui::bossTrackRim, 17, 3);
    auto& bar = kit::fill(rt, Boss1Templates::kHealthBar, track, 5).add<kv::Image>();
    bar.color = Palette::Health::healthy;
    bar.cornerRadius = 12;
    bar.glowColor = Palette::white.withAlpha(0.12f);
    bar.glowWidth = 8;
    kit::text(rt, "TextoBoss", track, {0.5f, 0.5f}, {700, 34}, {}, "SAUCER", 28, Palette::text, true);
}

kv::Object& addCaption(kv::Runtime& rt, kv::Object& canvas) {
    auto& caption = kit::node(rt, EarthBossScene::kCaption, canvas, {0.5f, 0.5f}, {960, 420}, {0, 260});
    auto& back = kit::panel(caption, 36);
    back.rimColor = Palette::danger;
    back.glowColor = Palette::danger.withAlpha(0.35f);
    kit::text(rt, "Titulo", caption, {0.5f, 1}, {900, 120}, {0, -90}, "WARNING", TextSize::title, Palette::danger, true);
    kit::text(rt, "Texto", caption, {0.5f, 0}, {860, 230}, {0, 130}, "A saucer is coming for Earth. Tap it, and hit it with missiles, the HexaCannon and HexaBombs before its laser burns the planet.");
    caption.setActive(false);  // the spawner shows it
    return caption;
}

}  // namespace

void EarthBossScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the fight pays on top of what the store holds.
    rt.create("Player").add<Player>();
    // The planet comes first: in the frame it falls, it is destroyed before the
    // spawner's level end looks, so a boss beaten in that frame pays nothing.
    CombatScene::build(rt, World::Earth, kLevelsPerWorld);
    playBossSong(rt);
    addFightMarks(rt);
    kv::Object* canvas = rt.findByName("Canvas");
    kv::Object* caption = nullptr;
    if (canvas) {
        addBossBar(rt, *canvas);
        caption = &addCaption(rt, *canvas);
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
