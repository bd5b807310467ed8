/*
 * Builds the level-select screen of each world from one shared layout, with the world passed in to
 * pick the colours, texts, pictures and script. For each screen, assemble sets up the progress
 * record, sound, ads and sky, then a root object that carries the world's script and its
 * WorldProgress, and last the two layers of the canvas: the level grid and the hidden loading
 * panel. The layout code hands the script references to the objects it drives and binds the
 * buttons to its methods, so the script must exist before either layer is built. Several of those
 * references go into lists whose order follows the level numbers, so the loops must keep running
 * upwards from level 1.
 */
#include "scenes/LevelSelectScenes.h"
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include "audio/SoundPlayers.h"
#include "content/BossTable.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "level/LevelData.h"
#include "navigation/CallistoScript.h"
#include "navigation/EarthScript.h"
#include "navigation/Gliese581dScript.h"
#include "navigation/Kepler186fScript.h"
#include "navigation/MarsScript.h"
#include "navigation/MoonScript.h"
#include "online/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPicture.h"
#include "scenes/CombatLook.h"
#include "scenes/LevelNotes.h"
#include "scenes/NavigationArt.h"
#include "scenes/WorldProgress.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"
#include "state/Player.h"

namespace {

using kv::Color;
using kv::Vec2;

// levelButton centres the grid by taking 1 from the column, which is right for three columns;
// another count needs that offset changed too.
constexpr int kColumns = 3;
constexpr Vec2 kLevelButton{290, 150};
constexpr Vec2 kGridGap{40, 34};
constexpr float kGridTop = 830;  // from the top of the screen to the first row's centre
// Shared by the dim track and the ring that fills over it, so the two circles coincide.
constexpr float kRingSize = 280;
constexpr float kNoteFromTop = 830;  // the loading panel's note, from the panel's top to its centre

// Wraps the typed add of each script in one signature that returns the base class, so scripts of
// different types fit in one table of function pointers.
template <typename Script>
LevelSelectScript& add(kv::Object& o) {
    return o.add<Script>();
}
// Each world's level-select script, in world-table order.
LevelSelectScript& (*const kScripts[])(kv::Object&) = {
    add<EarthScript>, add<MoonScript>, add<MarsScript>, add<CallistoScript>, add<Kepler186fScript>, add<Gliese581dScript>,
};
// This checks the number of rows and not their order: the table is indexed with worldIndex, so a
// swapped pair would still compile and give two worlds each other's script.
static_assert(std::size(kScripts) == kWorldCount, "LevelSelectScenes: every world table row needs its level-select script here");

// Builds the button of level n, counted from 1, and adds its tick to marks. Whether it can be
// pressed is left to the caller, through the returned button.
kv::Button& levelButton(kv::Runtime& rt, kv::Object& grid, World w, int n, LevelSelectScript& script,
                        WorldProgress& marks) {
    // Levels fill the grid row by row. Level 5 gives row 1, column 1, so x is 0 and y is -(150 +
    // 34) = -184; level 15 gives row 4, column 2, so it sits at 330, -736.
    const int row = (n - 1) / kColumns, column = (n - 1) % kColumns;
    const Vec2 at{(static_cast<float>(column) - 1) * (kLevelButton.x + kGridGap.x),
                  -static_cast<float>(row) * (kLevelButton.y + kGridGap.y)};
    const bool boss = n == kLevelsPerWorld, tutorial = w == World::Earth && n == 1;
    const Color role = boss ? Palette::danger : NavigationArt::worldInk(w);
    auto& b = kit::button(rt, LevelSelectScenes::buttonName(n), grid, "", role, {0.5f, 1}, at, kLevelButton);
    kv::Object& o = b.object();
    // A captioned button lifts its number by 18 to make room for the word below it.
    const bool captioned = boss || tutorial;
    kit::text(rt, "Numero", o, {0.5f, 0.5f}, {kLevelButton.x - 20, 80}, {0, captioned ? 18.f : 0.f}, std::to_string(n),
              64, Palette::text, true);
    if (captioned)
        kit::text(rt, "Tipo", o, {0.5f, 0.5f}, {kLevelButton.x - 20, 44}, {0, -38}, boss ? "BOSS" : "TUTORIAL",
                  TextSize::small * 0.85f, boss ? Palette::danger : Palette::textSecondary, true);
    auto& mark = kit::text(rt, "Superado", o, {1, 1}, {60, 60}, {-34, -32}, "\u2713", 40, Palette::success, true);
    // Called for level 1 upwards, so the tick of level n is at index n - 1, the tutorial included.
    marks.marks.push_back(mark.object().ref());
    // The level number is bound along with the handler, so one method serves the whole grid.
    kit::bind(b, script, &LevelSelectScript::pressLevel, n);
    return b;
}

void addMainCanvas(kv::Runtime& rt, kv::Object& canvas, World w, LevelSelectScript& script, WorldProgress& marks) {
    const CombatLook& look = CombatLook::of(w);
    auto& main = kit::fill(rt, std::string("canvas") + worldDef(w).fieldName, canvas);
    script.canvasPlanet = main.ref();

    auto& back = kit::button(rt, "BackButton", main, "BACK", Palette::panelRim, {0, 1}, {150, -110}, {240, 130}, 44);
    kit::bind(back, script, &LevelSelectScript::BackButton);
    // A title of up to 8 bytes keeps size 80; from 9 on it drops to 60 to fit its box.
    const float titleSize = std::string_view(look.title).size() > 8 ? 60.f : 80.f;
    kit::text(rt, "Titulo", main, {0.5f, 1}, {560, 120}, {0, -110}, look.title, titleSize, Palette::text, true);
    auto& badge = kit::node(rt, "Planeta", main, {0.5f, 1}, {520, 520}, {0, -430});
    NavigationArt::worldBadge(badge.add<kv::UiPicture>(), w);
    kit::text(rt, "Consigna", main, {0.5f, 1}, {900, 60}, {0, -700}, "CHOOSE A LEVEL", TextSize::small,
              Palette::textSecondary, true);
    // Left empty here; WorldProgress gets the reference to the text, next to the list of ticks.
    marks.progressText = kit::text(rt, "Progreso", main, {0.5f, 0}, {900, 60}, {0, 150}, "", TextSize::small,
                                   Palette::textSecondary, true)
                             .object()
                             .ref();

    // The node is just an anchor, 10 high: the buttons hang from its top centre and run far below
    // its own box.
    auto& grid = kit::node(rt, std::string("Botones") + worldDef(w).fieldName, main, {0.5f, 1}, {1000, 10}, {0, -kGridTop});
    const LevelSelectWorld& traits = script.world();
    for (int n = 1; n <= kLevelsPerWorld; ++n) {
        kv::Button& b = levelButton(rt, grid, w, n, script, marks);
        // Levels before the first listed one stay out of levelButtons, so index 0 there is
        // firstListedLevel, not level 1. With a first listed level of 2, level 5 is at index 3.
        if (n < traits.firstListedLevel) {
            // Earth's tutorial is placed open, as long as the game has its scene.
            b.interactable = rt.hasScene(traits.sceneOfLevel(n));
            continue;
        }
        // Listed levels start closed and go to the script in level order.
        b.interactable = false;
        script.levelButtons.push_back(b.ref<kv::Button>());
    }
}

// Builds the hidden loading panel: a story page per level, the progress ring with its percentage,
// and the play button. Pages, note and play button start hidden on their own, so showing the panel
// does not bring them up with it.
void addLoadingPanel(kv::Runtime& rt, kv::Object& canvas, World w, LevelSelectScript& script) {
    auto& layer = kit::modal(rt, "canvasCargando", canvas, {1000, 1560}, "");
    layer.get<kv::Image>()->color.a = 0.94f;  // the level grid fades out of the way
    kv::Object& panel = kit::panelOf(layer);
    script.loadingCanvas = layer.ref();

    // The frame is 120 taller than the story picture, which leaves a strip for the heading, and
    // its top edge is 60 below the panel's. The page notes add that 60 back: 60 - 830 = -770 from
    // the frame's top is the same height as the first level's note, 830 from the panel's top.
    auto& frame = kit::node(rt, "historia", panel, {0.5f, 1}, {NavigationArt::kStoryBox.x, NavigationArt::kStoryBox.y + 120},
                            {0, -60 - (NavigationArt::kStoryBox.y + 120) / 2});
    script.storyPicture = frame.ref();
    const CombatLook& look = CombatLook::of(w);
    // Loaded once for all pages. When nothing comes back, the notes are still asked for, with a
    // null table.
    const std::optional<WorldLevelData> tables = LevelNotes::load(w);
    for (int n = 1; n <= kLevelsPerWorld; ++n) {
        char name[24];  // room for any int, so the name is never cut
        std::snprintf(name, sizeof name, "Historia%02d", n);
        auto& story = kit::fill(rt, name, frame);
        const std::string title = n == kLevelsPerWorld ? "BOSS LEVEL" : "LEVEL " + std::to_string(n);
        // One line at most: a long world name with its level takes a smaller size.
        const std::string heading = std::string(look.title) + "  \u00B7  " + title;
        // Treats a character as 0.66 of the text size wide and fits the line into 880. A heading
        // of 30 bytes gets 880 / 19.8, about 44, while one of 22 or fewer stays at the cap of 60.
        // Bytes are counted, so the two-byte middle dot makes the result slightly smaller.
        const float px = std::min(60.f, 880.f / (0.66f * static_cast<float>(heading.size())));
        kit::text(rt, "Titulo", story, {0.5f, 1}, {880, 110}, {0, -55}, heading, px, Palette::text, true);
        auto& picture = kit::node(rt, "Imagen", story, {0.5f, 0}, NavigationArt::kStoryBox, {0, NavigationArt::kStoryBox.y / 2});
        NavigationArt::story(picture.add<kv::UiPicture>(), w, n);
        // Level 1 has its world's note (the extra text below); the others say what comes.
        if (n > 1)
            kit::text(rt, "Nota", story, {0.5f, 1}, {880, 170}, {0, 60 - kNoteFromTop},
                      LevelNotes::line(w, n, tables ? &*tables : nullptr), TextSize::small, Palette::textSecondary);
        // All pages fill the same frame, so each starts hidden. Level 1 is in this list too: the
        // page of level n is at index n - 1.
        story.setActive(false);
        script.storyPictures.push_back(story.ref());
    }

    auto& note = kit::text(rt, w == World::Earth ? "tanyaBioTexto" : "didYouknow", panel, {0.5f, 1}, {880, 170},
                           {0, -kNoteFromTop}, worldDef(w).firstLevelNote, TextSize::body, Palette::textSecondary);
    note.object().setActive(false);
    script.extraText = note.object().ref();

    auto& track = kit::node(rt, "Pista", panel, {0.5f, 0}, {kRingSize, kRingSize}, {0, 470});
    auto& trackRing = track.add<kv::Image>();
    trackRing.look = kv::Image::Look::Ring;
    trackRing.ringThickness = 22;
    trackRing.color = Palette::panelRim.withAlpha(0.25f);
    auto& donut = kit::node(rt, "imageDonut", panel, {0.5f, 0}, {kRingSize, kRingSize}, {0, 470});
    auto& ring = donut.add<kv::Image>();
    ring.look = kv::Image::Look::Ring;
    ring.ringThickness = 22;
    ring.color = NavigationArt::worldInk(w);
    ring.glowColor = NavigationArt::worldInk(w).withAlpha(0.5f);
    ring.glowWidth = 18;
    // The ring is revealed by its fill amount, from 0 for nothing to 1 for the full circle, which
    // matches the "0%" the text starts with.
    ring.fillMethod = kv::Image::FillMethod::Radial;
    ring.fillAmount = 0;
    script.imageDonut = ring.ref<kv::Image>();
    script.loadPercentText =
        kit::text(rt, "textoPorcentajeCarga", panel, {0.5f, 0}, {240, 100}, {0, 470}, "0%", 64, Palette::text, true)
            .object()
            .ref();

    auto& play = kit::button(rt, "jogar", panel, "PLAY", Palette::success, {0.5f, 0}, {0, 170}, {560, 170});
    play.pulse = true;
    kit::bind(play, script, &LevelSelectScript::PressPlay);
    // Shown with the play button, in the full ring.
    kit::text(rt, "Listo", play.object(), {0.5f, 0.5f}, {260, 80}, {0, 300}, "READY", TextSize::button, NavigationArt::worldInk(w), true);
    // READY is a child of this button, so it hides and shows with it. Its offset of 300 above the
    // button's 170 puts it at 470, the centre of the ring; moving either one means changing that
    // offset.
    play.object().setActive(false);
    script.playButton = play.object().ref();
    layer.setActive(false);
}

}  // namespace

// Pads the number to two digits, so level 3 gives "Level03Button" and level 15 gives
// "Level15Button". The buffer holds any int.
std::string LevelSelectScenes::buttonName(int levelInWorld) {
    char name[24];
    std::snprintf(name, sizeof name, "Level%02dButton", levelInWorld);
    return name;
}

void LevelSelectScenes::assemble(kv::Runtime& rt, World w) {
    // Loads the progress record, so the screen started on its own unlocks what the store says.
    rt.create("Player").add<Player>();
    SoundPlayers::AddToScene(rt);
    AdManager::AddToScene(rt);
    kit::sky(rt, CombatLook::of(w).nebula, 31 + static_cast<unsigned>(worldIndex(w)));

    auto& root = rt.create(std::string(worldDef(w).fieldName) + "Script");
    // The table's function adds the world's own script to the root and returns it as the base
    // type, which is all the layout code needs.
    LevelSelectScript& script = kScripts[worldIndex(w)](root);
    auto& marks = root.add<WorldProgress>();
    marks.world = w;
    auto& canvas = kit::canvas(rt, "Canvas");
    addMainCanvas(rt, canvas, w, script, marks);
    addLoadingPanel(rt, canvas, w, script);
}

void LevelSelectScenes::registerAll(kv::Runtime& rt) {
    // The cast relies on the World values running from 0 in table order. The lambda copies w,
    // because it runs when the scene is started, long after this loop has ended.
    for (int i = 0; i < kWorldCount; ++i) {
        const World w = static_cast<World>(i);
        rt.registerScene(scene::levelSelectOf(w), std::string(CombatLook::of(w).title) + " level select",
                         [w](kv::Runtime& r) { assemble(r, w); });
    }
}
