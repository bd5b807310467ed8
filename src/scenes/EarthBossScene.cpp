#include "scenes/EarthBossScene.h"
#include <string>
#include "audio/CancionesScript.h"
#include "audio/PlaybackChannel.h"
#include "level/BossSpawner.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss1Templates.h"
#include "scenes/CombatScene.h"
#include "state/Player.h"

namespace {

using kv::Palette;
using kv::Vec2;
using kv::rgbHex;

constexpr kv::Vec3 kSpawnerAt{0, 10.5f, 0};  // above the top of the screen
constexpr kv::Vec3 kFiringPosition{0, 4.75f, 0};
constexpr const char* kBossSong = "boss";

kv::Object& node(kv::Runtime& rt, const std::string& name, kv::Object& parent, Vec2 anchor, Vec2 size, Vec2 at) {
    auto& o = rt.create(name, &parent);
    kv::UiRect::of(o).anchor(anchor).withSize(size).at(at);
    return o;
}

kv::Text& label(kv::Object& o, const std::string& s, float size, kv::Color c, bool bold) {
    auto& t = o.add<kv::Text>();
    t.text = s;
    t.size = size;
    t.color = c;
    t.bold = bold;
    return t;
}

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
    auto& track = node(rt, "BarraBoss", canvas, {0.5f, 1}, {760, 34}, {0, -200});
    auto& back = track.add<kv::Image>();
    back.color = rgbHex(0x0C1326, 0.95f);
    back.cornerRadius = 17;
    back.rimColor = rgbHex(0x5A2340);
    back.rimWidth = 3;
    auto& fill = rt.create(Boss1Templates::kHealthBar, &track);
    kv::UiRect::of(fill).stretch(5);
    auto& bar = fill.add<kv::Image>();
    bar.color = kv::Color::bytes(82, 151, 14);
    bar.cornerRadius = 12;
    bar.glowColor = {1, 1, 1, 0.12f};
    bar.glowWidth = 8;
    auto& name = node(rt, "TextoBoss", track, {0.5f, 0.5f}, {700, 34}, {0, 0});
    label(name, "SAUCER", 28, Palette::text, true);
}

kv::Object& addCaption(kv::Runtime& rt, kv::Object& canvas) {
    auto& caption = node(rt, EarthBossScene::kCaption, canvas, {0.5f, 0.5f}, {960, 420}, {0, 260});
    auto& back = caption.add<kv::Image>();
    back.color = Palette::panel;
    back.cornerRadius = 36;
    back.rimColor = Palette::danger;
    back.rimWidth = 4;
    back.glowColor = {Palette::danger.r, Palette::danger.g, Palette::danger.b, 0.35f};
    back.glowWidth = 24;
    auto& title = node(rt, "Titulo", caption, {0.5f, 1}, {900, 120}, {0, -90});
    label(title, "WARNING", kv::TextSize::title, Palette::danger, true);
    auto& body = node(rt, "Texto", caption, {0.5f, 0}, {860, 230}, {0, 130});
    label(body, "A saucer is coming for Earth. Tap it, and hit it with missiles, the HexaCannon and HexaBombs before its laser burns the planet.",
          kv::TextSize::body, Palette::text, false);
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
    spawner.boss1 = Boss1Templates::kBoss1;
    if (caption) spawner.textoInicial = caption->ref();
    // After the spawner: the weapons read the scene number it records when the level starts.
    if (canvas) ArsenalPanel::add(rt, *canvas);
}

void EarthBossScene::registerScene(kv::Runtime& rt) { rt.registerScene(kBuild, "Earth level 15: boss 1", assemble); }
