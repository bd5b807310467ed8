/*
 * Builds the two screens that follow a level, won and failed, from one assembly routine. The level
 * just played comes from the cross-scene values, and it settles the sky, the heading and the
 * emblem. The routine creates the widgets for both outcomes on one panel and hands references to
 * them to a ResultScreenScript, while the buttons are bound to that script's handlers. A won
 * screen also gets the story's closing page, run by a FinaleScript that holds both the page and
 * the usual panel.
 */
#include "scenes/ResultScenes.h"
#include <string>
#include "audio/TypewriterText.h"
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "meta/FinaleScript.h"
#include "meta/ResultScreenScript.h"
#include "navigation/LevelSelectWorld.h"
#include "online/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPicture.h"
#include "scenes/CombatLook.h"
#include "scenes/NavigationArt.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/CurrencyChip.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {

using kv::Color;
using kv::Vec2;

// Positions inside the panel count from its centre, so its top edge is at y = 670 and its bottom
// edge at -670. The title at 565 and the CONTINUE button at -505 have to stay within that.
constexpr Vec2 kPanel{940, 1340};
constexpr float kNoticeStart = -250;  // local height; the notice drifts to ResultScreenScript::kNoticeHeight

// "MARS  ·  LEVEL 7" for the level just played; empty for a scene that is no level.
std::string levelName(kv::Runtime& rt, int scene) {
    // Filled by worldOfScene and read only after that call has returned true.
    World w;
    if (!LevelSelectWorld::worldOfScene(scene, w)) return {};
    const LevelSelectWorld& t = LevelSelectWorld::of(w);
    // Starting from the last level covers the boss scene of a world whose ordinary levels share
    // one scene: neither branch below matches it, so n stays at kLevelsPerWorld and the text reads
    // BOSS LEVEL.
    int n = kLevelsPerWorld;
    // With a scene for each level the number is the offset from the first one, counted from 1: the
    // scene six after firstLevelScene is level 7. In a shared scene the number can't be told from
    // the scene, so it is read from the cross-scene value that the world's `selection` member
    // points to.
    if (t.scenePerLevel()) n = scene - t.firstLevelScene + 1;
    else if (scene == t.sharedScene) n = gameState(rt).crossSceneValues.*t.selection;
    const std::string level = n == kLevelsPerWorld ? "BOSS LEVEL" : "LEVEL " + std::to_string(n);
    return std::string(CombatLook::of(w).title) + "  \u00B7  " + level;
}

// The end of the game: the story's closing page, laid out as the intro's pages are.
constexpr const char* kFinaleText =
    "The warship breaks apart and its cabin flees into the dark. The storms are over: six worlds turn quietly "
    "again under their own skies. Ninety levels held. Thank you, commander.";

// Adds the page beside the panel under the same screen object. Nothing is hidden or shown here:
// the script gets references to both, and its button handler is FinaleButton.
void addFinale(kv::Runtime& rt, kv::Object& screen, kv::Object& panel) {
    auto& page = kit::fill(rt, ResultScenes::kFinalePage, screen);
    kit::text(rt, "Chapter", page, {0.5f, 1}, {900, 70}, {0, -250}, "EPILOGUE", TextSize::small, Palette::textSecondary, true);
    auto& picture = kit::node(rt, "Picture", page, {0.5f, 0.5f}, {980, 610}, {0, 330});
    StoryArt::finale(picture.add<kv::UiPicture>());
    auto& words = kit::text(rt, "Text", page, {0.5f, 0.5f}, {900, 460}, {0, -230}, kFinaleText, 50, Palette::text);
    words.lineSpacing = 1.25f;
    // The typewriter goes on the text's own object, after the words and the line spacing have been
    // set.
    words.object().add<TypewriterText>();
    auto& script = screen.add<FinaleScript>();
    auto& next = kit::button(rt, ResultScenes::kFinaleButton, page, "THE END", Palette::success, {0.5f, 0}, {0, 240}, {600, 160});
    next.pulse = true;
    kit::bind(next, script, &FinaleScript::FinaleButton);
    script.page = page.ref();
    script.panel = panel.ref();
}

// Makes one of the outcome sentences. The four of them share the same place on the panel, so each
// starts inactive; two active at once would print over each other.
kv::Object& line(kv::Runtime& rt, const char* name, kv::Object& panel, const char* s) {
    auto& t = kit::text(rt, name, panel, {0.5f, 0.5f}, {840, 120}, {0, 62}, s, TextSize::body, Palette::text);
    t.object().setActive(false);
    return t.object();
}

// Runs as the scene's builder for both outcomes; `won` changes the colours, the title, the emblem
// and whether the finale is added. The buttons and outcome texts are the same set either way, so
// the script finds all its references filled on both screens.
void assemble(kv::Runtime& rt, bool won) {
    // No progress record is loaded here: the statistics gathered in the level
    // live in memory only until this screen saves them.
    SoundPlayers::AddToScene(rt);
    AdManager::AddToScene(rt);
    // Given a value first because the result of worldOfScene isn't checked here, unlike in
    // levelName: the sky and the emblem need some world even when the scene is no level.
    World last = World::Earth;
    LevelSelectWorld::worldOfScene(gameState(rt).crossSceneValues.escenaActiva, last);
    kit::sky(rt, CombatLook::of(last).nebula, 41);

    auto& canvas = kit::canvas(rt, "Canvas");
    auto& screen = kit::fill(rt, "LevelCoF", canvas);
    // The script is added before the widgets so that they can be bound to it as they are made; its
    // references are filled in step by step below.
    auto& script = screen.add<ResultScreenScript>();

    auto& panel = kit::node(rt, "Panel", screen, {0.5f, 0.5f}, kPanel);
    auto& face = kit::panel(panel);
    face.rimColor = won ? Palette::success : Palette::danger;
    face.glowColor = face.rimColor.withAlpha(0.3f);
    kit::text(rt, "Titulo", panel, {0.5f, 0.5f}, {880, 130}, {0, 565}, won ? "LEVEL COMPLETE" : "LEVEL FAILED", 88,
              won ? Palette::success : Palette::danger, true);
    kit::text(rt, "Nivel", panel, {0.5f, 0.5f}, {880, 60}, {0, 478}, levelName(rt, gameState(rt).crossSceneValues.escenaActiva),
              TextSize::small, Palette::textSecondary, true);
    auto& emblem = kit::node(rt, "Emblema", panel, {0.5f, 0.5f}, {600, 340}, {0, 300});
    NavigationArt::resultEmblem(emblem.add<kv::UiPicture>(), last, won);

    // The references pair an ordinary level and a boss level with each outcome. A new sentence
    // needs its own field in the script, since an inactive line that nothing refers to would stay
    // hidden.
    script.asteroidsText = line(rt, "textoAsteroides", panel, "The asteroid storm is over. The planet is safe.").ref();
    script.bossText = line(rt, "textoBoss", panel, "The boss is down! This world is safe again.").ref();
    script.asteroidsFailedText =
        line(rt, "textoAsteroidesFailed", panel, "The asteroids broke through. Regroup and try again.").ref();
    script.bossFailedText = line(rt, "textoBossFailed", panel, "The boss destroyed the planet. Upgrade and try again.").ref();

    // The two chips stand 205 to either side of the panel's middle, platinum on the left.
    // "Cantidad" names the amount text inside the chip.
    script.PLGanadoText = CurrencyChip::make(rt, "PLGanadoText", panel, {0.5f, 0.5f}, {-205, -88}, "PL", Palette::platinum,
                                             Palette::platinumBack, "Cantidad")
                              .ref();
    script.HXGanadoText = CurrencyChip::make(rt, "HXGanadoText", panel, {0.5f, 0.5f}, {205, -88}, "HX", Palette::hexa,
                                             Palette::Ui::hexaBack, "Cantidad")
                              .ref();

    // This button and RETRY below have the same place and size, so only one of them can usefully
    // be active at a time. The script holds a reference to both objects.
    auto& x2 = kit::captionedButton(rt, "botonX2", panel, "x2 PLATINUM", "watch an ad", Palette::success, {0.5f, 0.5f},
                                    {0, -225}, {640, 150}, {TextSize::button * 0.9f, 40});
    x2.pulse = true;
    kit::bind(x2, script, &ResultScreenScript::DuplicatePlatinum);
    script.doubleRewardButton = x2.object().ref();

    auto& menu = kit::button(rt, "MenuButton", panel, "CONTINUE", Palette::primary, {0.5f, 0.5f}, {0, -505}, {640, 150});
    kit::bind(menu, script, &ResultScreenScript::MenuButton);
    // Where the doubled payment stands on a win: a failed level pays nothing to double.
    auto& retry = kit::button(rt, ResultScenes::kRetryButton, panel, "RETRY", Palette::success, {0.5f, 0.5f}, {0, -225},
                              {640, 150});
    retry.pulse = true;
    kit::bind(retry, script, &ResultScreenScript::RetryButton);
    script.retryButton = retry.object().ref();

    // The notice starts over the x2 button: 80 high around -250 it covers -290 to -210, while the
    // button reaches from -300 to -150. Its group therefore lets presses through, or the notice
    // would take those meant for the button.
    auto& notice = kit::notice(rt, "adsNotReady", panel, {0.5f, 0.5f}, {760, 80}, {0, kNoticeStart},
                               "No ad is ready yet. Try again later.", {Palette::Ui::refusalBack.withAlpha(0.95f)});
    notice.add<kv::UiGroup>().blocksRaycasts = false;
    script.adsNotReady = notice.ref();
    if (won) addFinale(rt, screen, panel);
}

}  // namespace

// Both scenes register the same routine and differ only in the flag, so a change to the layout
// reaches both.
void ResultScenes::registerAll(kv::Runtime& rt) {
    rt.registerScene(scene::LevelWon, "Level won", [](kv::Runtime& r) { assemble(r, true); });
    rt.registerScene(scene::LevelFailed, "Level failed", [](kv::Runtime& r) { assemble(r, false); });
}
