#include "scenes/ResultScenes.h"
#include <string>
#include "audio/SoundPlayers.h"
#include "meta/LevelCoFScript.h"
#include "navigation/LevelSelectWorld.h"
#include "online/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "content/Palette.h"
#include "platform/ui/UiGroup.h"
#include "scenes/ButtonHandler.h"
#include "scenes/CombatLook.h"
#include "scenes/CurrencyChip.h"
#include "scenes/MenuWidgets.h"
#include "scenes/NavigationArt.h"
#include "platform/ui/UiPicture.h"
#include "state/Controlador.h"

namespace {

using kv::Color;
using kv::Vec2;
using W = MenuWidgets;

constexpr Vec2 kPanel{940, 1340};
constexpr float kNoticeStart = -250;  // local height; the notice drifts to LevelCoFScript::kNoticeHeight

// "MARS  ·  LEVEL 7" for the level just played; empty for a scene that is no level.
std::string levelName(int scene) {
    World w;
    if (!LevelSelectWorld::worldOfScene(scene, w)) return {};
    const LevelSelectWorld& t = LevelSelectWorld::of(w);
    int n = kLevelsPerWorld;
    if (t.scenePerLevel()) n = scene - t.firstLevelScene + 1;
    else if (scene == t.sharedScene) n = *t.selection;
    const std::string level = n == kLevelsPerWorld ? "BOSS LEVEL" : "LEVEL " + std::to_string(n);
    return std::string(CombatLook::of(w).title) + "  \u00B7  " + level;
}

kv::Object& line(kv::Runtime& rt, const char* name, kv::Object& panel, const char* s) {
    auto& t = W::text(rt, name, panel, {0.5f, 0.5f}, {840, 120}, {0, 62}, s, TextSize::body, Palette::text);
    t.object().setActive(false);
    return t.object();
}

void assemble(kv::Runtime& rt, bool won) {
    // No progress record is loaded here: the statistics gathered in the level
    // live in memory only until this screen saves them.
    SoundPlayers::AddToScene(rt);
    AdManager::AddToScene(rt);
    World last = World::Earth;
    LevelSelectWorld::worldOfScene(Controlador::escenaActiva, last);
    W::sky(rt, CombatLook::of(last).nebula, 41);

    auto& canvas = W::canvas(rt, "Canvas");
    auto& screen = W::fill(rt, "LevelCoF", canvas);
    auto& script = screen.add<LevelCoFScript>();

    auto& panel = W::node(rt, "Panel", screen, {0.5f, 0.5f}, kPanel);
    auto& face = W::panel(panel);
    face.rimColor = won ? Palette::success : Palette::danger;
    face.glowColor = W::withAlpha(face.rimColor, 0.3f);
    W::text(rt, "Titulo", panel, {0.5f, 0.5f}, {880, 130}, {0, 565}, won ? "LEVEL COMPLETE" : "LEVEL FAILED", 88,
            won ? Palette::success : Palette::danger, true);
    W::text(rt, "Nivel", panel, {0.5f, 0.5f}, {880, 60}, {0, 478}, levelName(Controlador::escenaActiva),
            TextSize::small, Palette::textSecondary, true);
    auto& emblem = W::node(rt, "Emblema", panel, {0.5f, 0.5f}, {600, 340}, {0, 300});
    NavigationArt::resultEmblem(emblem.add<kv::UiPicture>(), last, won);

    script.textoAsteroides = line(rt, "textoAsteroides", panel, "The asteroid storm is over. The planet is safe.").ref();
    script.textoBoss = line(rt, "textoBoss", panel, "The boss is down! This world is safe again.").ref();
    script.textoAsteroidesFailed =
        line(rt, "textoAsteroidesFailed", panel, "The asteroids broke through. Regroup and try again.").ref();
    script.textoBossFailed = line(rt, "textoBossFailed", panel, "The boss destroyed the planet. Upgrade and try again.").ref();

    script.PLGanadoText = CurrencyChip::make(rt, "PLGanadoText", panel, {0.5f, 0.5f}, {-205, -88}, "PL", Palette::platinum,
                                             Palette::platinumBack, "Cantidad")
                              .ref();
    script.HXGanadoText = CurrencyChip::make(rt, "HXGanadoText", panel, {0.5f, 0.5f}, {205, -88}, "HX", Palette::hexa,
                                             kv::Color::hex(0x4A1038), "Cantidad")
                              .ref();

    auto& x2 = W::button(rt, "botonX2", panel, "", Palette::success, {0.5f, 0.5f}, {0, -225}, {640, 150});
    x2.pulse = true;
    W::text(rt, "Caption", x2.object(), {0.5f, 0.5f}, {600, 70}, {0, 20}, "x2 PLATINUM", TextSize::button * 0.9f,
            Palette::text, true);
    W::text(rt, "Price", x2.object(), {0.5f, 0.5f}, {600, 50}, {0, -34}, "watch an ad", TextSize::small,
            Palette::textSecondary);
    ButtonHandler::bind(x2, script, &LevelCoFScript::DuplicatePlatinum);
    script.botonX2 = x2.object().ref();

    auto& menu = W::button(rt, "MenuButton", panel, "CONTINUE", Palette::primary, {0.5f, 0.5f}, {0, -505}, {640, 150});
    ButtonHandler::bind(menu, script, &LevelCoFScript::MenuButton);

    auto& notice = W::node(rt, "adsNotReady", panel, {0.5f, 0.5f}, {760, 80}, {0, kNoticeStart});
    notice.add<kv::UiGroup>().blocksRaycasts = false;
    auto& pill = notice.add<kv::Image>();
    pill.color = kv::Color::hex(0x2A0C12, 0.95f);
    pill.cornerRadius = 40;
    pill.rimColor = Palette::danger;
    pill.rimWidth = 3;
    W::label(W::fill(rt, "Texto", notice, 8), "No ad is ready yet. Try again later.", TextSize::small, Palette::text, true);
    notice.setActive(false);
    script.adsNotReady = notice.ref();
}

}  // namespace

void ResultScenes::registerAll(kv::Runtime& rt) {
    rt.registerScene(kLevelWon, "Level won", [](kv::Runtime& r) { assemble(r, true); });
    rt.registerScene(kLevelFailed, "Level failed", [](kv::Runtime& r) { assemble(r, false); });
}
