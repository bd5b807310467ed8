/*
 * Builds the world map when the runtime runs assemble() for its registered scene id. The helper
 * functions each make one part of the screen, bind its buttons to WorldMapScript's handlers and
 * store references to what they made in the script or in WorldMapPages. Those two components are
 * therefore created before the canvas, and they work later through the stored references. The
 * calls have an order to keep: the factories panel looks up a button that addMap makes, and the
 * shop is filled after its place is built.
 */
#include "scenes/WorldMapScene.h"
#include <iterator>
#include <string>
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "navigation/WorldMapScroll.h"
#include "navigation/WorldMapScript.h"
#include "online/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRect.h"
#include "scenes/CombatLook.h"
#include "scenes/FactoriesPanel.h"
#include "scenes/NavigationArt.h"
#include "scenes/OutsidePanels.h"
#include "scenes/ShopPanel.h"
#include "scenes/WorldMapPages.h"
#include "scenes/kit/CurrencyChip.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"
#include "state/Player.h"

namespace {

using kv::Color;
using kv::Vec2;

// One page is also the size of the strip's window, so a single page fills the width of the 1080
// pixel layout.
constexpr Vec2 kPage{1080, 1040};
// Measured downwards from the top of the map and negated where it is used. With pages 1040 high
// the strip covers 370 to 1410 below the top.
constexpr float kStripCentreFromTop = 890;
constexpr double kArmSwaySeconds = 2.6;
constexpr float kArmSwayDegrees = 5;
const Color kShieldInk = Palette::success;

// Appends one planet, one text and one button to the lists in `live`. WorldMapPages::start() takes
// the position in a list as the world, so the pages have to be added from world 0 upwards, without
// gaps.
void addPage(kv::Runtime& rt, kv::Object& pages, int i, WorldMapScript& script, WorldMapPages& live) {
    // Each world's button handler, in world-table order.
    static constexpr void (WorldMapScript::*kHandlers[])() = {
        &WorldMapScript::EarthButton,   &WorldMapScript::MoonButton,       &WorldMapScript::MarsButton,
        &WorldMapScript::JupiterButton, &WorldMapScript::Kepler186fButton, &WorldMapScript::Gliese581dButton};
    // The two checks stop the build when a world is added without its handler or its button name;
    // otherwise index i would run past the end of an array.
    static_assert(std::size(kHandlers) == kWorldCount, "WorldMapScene: every world table row needs its map button handler here");
    static_assert(std::size(WorldMapScene::kWorldButtons) == kWorldCount,
                  "WorldMapScene: every world table row needs its map button name here");
    const World w = static_cast<World>(i);
    const CombatLook& look = CombatLook::of(w);
    // Pinned to the left edge of the content, so the centres fall half a page in and then a page
    // apart: 540, 1620, 2700 and so on.
    auto& page = kit::node(rt, std::string("Pagina") + look.title, pages, {0, 0.5f}, kPage,
                           {kPage.x / 2 + static_cast<float>(i) * kPage.x, 0});
    auto& art = kit::node(rt, "Planeta", page, {0.5f, 0.5f}, {660, 660}, {0, 170});
    NavigationArt::worldBadge(art.add<kv::UiPicture>(), w);
    live.planets.push_back(art.ref());
    kit::text(rt, "Nombre", page, {0.5f, 0.5f}, {1000, 120}, {0, -235}, look.title, TextSize::title, Palette::text, true);
    // Left empty here because the line depends on the saved progress; WorldMapPages::start()
    // writes it.
    live.progressTexts.push_back(
        kit::text(rt, WorldMapScene::progressTextName(w), page, {0.5f, 0.5f}, {1000, 60}, {0, -312}, "",
                  TextSize::small, Palette::textSecondary, true)
            .object()
            .ref());
    auto& go = kit::button(rt, WorldMapScene::kWorldButtons[i], page, "EXPLORE", NavigationArt::worldInk(w), {0.5f, 0.5f}, {0, -410},
                           {520, 150});
    // Set for every world at first; WorldMapPages::start() turns it off again for the locked ones.
    go.pulse = true;
    kit::bind(go, script, kHandlers[i]);
    live.worldButtons.push_back(go.object().ref());
}

void addMap(kv::Runtime& rt, kv::Object& canvas, WorldMapScript& script, WorldMapPages& live) {
    auto& map = kit::fill(rt, "canvasZawarudo", canvas);
    script.worldMapCanvas = map.ref();

    kit::bind(kit::button(rt, "BackButton", map, "BACK", Palette::panelRim, {0, 1}, {150, -110}, {240, 130}, 44), script,
         &WorldMapScript::BackButton);
    kit::text(rt, "Titulo", map, {0.5f, 1}, {520, 120}, {0, -110}, "STAR MAP", 72, Palette::text, true);
    kit::bind(kit::button(rt, "OptionsButton", map, "OPTIONS", Palette::panelRim, {1, 1}, {-150, -110}, {240, 130}, 40), script,
         &WorldMapScript::OptionsButton);

    // The script needs the amount text, not the chip, so the text is looked up by name. The name
    // given to make() and the one given to findChild() must stay the same, here and for the
    // platinum below.
    script.shieldsText = CurrencyChip::make(rt, "Escudos", map, {0.5f, 1}, {-215, -265}, "SH", kShieldInk,
                                             Palette::Ui::successBack, "textoEscudos")
                              .findChild("textoEscudos")
                              ->ref();
    script.platinumText = CurrencyChip::make(rt, "Platinum", map, {0.5f, 1}, {215, -265}, "PL", Palette::platinum,
                                              Palette::platinumBack, "textoPlatinum")
                               .findChild("textoPlatinum")
                               ->ref();

    // The strip is a window of one page; the content made below is wider and slides behind it.
    auto& strip = kit::node(rt, WorldMapScene::kStrip, map, {0.5f, 1}, kPage, {0, -kStripCentreFromTop});
    auto& scroll = strip.add<kv::ScrollStrip>();
    scroll.inertia = false;  // the pages snap instead
    auto& pages = rt.create("Paginas", &strip);
    // Room for all the pages side by side: 6 x 1080 = 6480 pixels. It follows the world count, as
    // the page offsets in addPage do.
    kv::UiRect::of(pages).size.x = kPage.x * kWorldCount;
    scroll.setContent(pages);
    // Rising order keeps the children of the content and the lists in `live` on the same index,
    // which WorldMapPages::start() uses for both.
    for (int i = 0; i < kWorldCount; ++i) addPage(rt, pages, i, script, live);

    // The bar's centre lies 20 pixels under the strip's lower edge: 890 + 520 + 20 = 1430 below
    // the top.
    auto& barObject = kit::node(rt, "scrollbar", map, {0.5f, 1}, {560, 14}, {0, -kStripCentreFromTop - kPage.y / 2 - 20});
    auto& bar = barObject.add<kv::ScrollBar>();
    // The handle takes one page's share of the bar, a sixth for six worlds.
    bar.handleSize = 1.f / kWorldCount;
    scroll.scrollBar = bar.ref<kv::ScrollBar>();
    // The snap gets the same bar as the strip, so both work on one scroll value. WorldMapPages
    // holds only the snap and reaches the bar and the pages through it; without these two
    // references it leaves the strip unturned.
    auto& snap = strip.add<WorldMapScroll>();
    snap.scrollbar = bar.ref<kv::ScrollBar>();
    snap.pages = pages.ref();
    live.strip = snap.ref<WorldMapScroll>();

    // The caption is made from the script's own price constant, so a change of price shows here
    // without an edit. The ad button below does the same with the reward.
    kit::bind(kit::captionedButton(rt, "ShieldButton", map, "+1 SHIELD", std::to_string(WorldMapScript::kShieldPrice) + " PL",
                         kShieldInk, {0.5f, 0}, {-255, 400}, {470, 160}),
         script, &WorldMapScript::ShieldButton);
    kit::bind(kit::captionedButton(rt, "PlatinumButton", map, "FREE PLATINUM",
                         "watch an ad: +" + std::to_string(AdManager::kWorldMapReward) + " PL", Palette::platinum,
                         {0.5f, 0}, {255, 400}, {470, 160}),
         script, &WorldMapScript::PlatinumButton);
    kit::bind(kit::button(rt, "EntrarShopButton", map, "SHOP", Palette::hexa, {0.5f, 0}, {-255, 180}, {470, 160}), script,
         &WorldMapScript::OpenShopButton);
    // No handler is bound here: assemble() finds this button by its name and hands it to
    // FactoriesPanel.
    kit::button(rt, FactoriesPanel::kOpenButton, map, "FACTORIES", Palette::success, {0.5f, 0}, {255, 180}, {470, 160});
}

void addArm(kv::Runtime& rt, kv::Object& canvas, WorldMapScript& script) {
    // The pivot lies on the bottom edge, a fifth of the way in from the left, so the arm swings
    // about its lower end and not about its middle.
    auto& arm = kit::node(rt, "brazoAnimado", canvas, {0, 0}, {300, 460}, {40, 560}, {0.2f, 0});
    NavigationArt::arm(arm.add<kv::UiPicture>());
    // The starting angle is one end of the swing. The tween goes from there to +5 degrees in 2.6
    // seconds and then back, so the sway is even about the upright position.
    arm.setLocalRotation(kv::Quat::zRotation(-kArmSwayDegrees));
    rt.tweens().rotateZ(arm, kArmSwayDegrees, kArmSwaySeconds).setEase(kv::Ease::InOutBack).setLoopPingPong();
    script.animatedArm = arm.ref();
}

void addRewardPanel(kv::Runtime& rt, kv::Object& canvas, WorldMapScript& script) {
    auto& layer = kit::modal(rt, "canvasRecompensa", canvas, {880, 980}, "REWARD");
    kv::Object& panel = kit::panelOf(layer);
    auto& badge = kit::node(rt, "Insignia", panel, {0.5f, 0.5f}, {240, 240}, {0, 150});
    auto& disc = kit::disc(badge, Palette::platinumBack, Palette::platinum, 6);
    disc.glowColor = Palette::platinum.withAlpha(0.45f);
    disc.glowWidth = 40;
    kit::label(badge, "PL", 96, Palette::platinum, true);
    // The amount and the note below both read the AdManager constant, so the panel and the map's
    // ad button name the same sum.
    kit::text(rt, "Cantidad", panel, {0.5f, 0.5f}, {800, 120}, {0, -50},
              "+" + std::to_string(AdManager::kWorldMapReward) + " PL", TextSize::title, Palette::platinum, true);
    kit::text(rt, "Nota", panel, {0.5f, 0.5f}, {760, 110}, {0, -170},
              "Every ad watched to the end pays " + std::to_string(AdManager::kWorldMapReward) + " platinum.",
              TextSize::body, Palette::textSecondary);
    kit::bind(kit::button(rt, "OkButton", panel, "OK", Palette::primary, {0.5f, 0}, {0, 130}, {520, 150}), script,
         &WorldMapScript::OkButton);
    // The layer starts hidden, and the script keeps the reference with which to show it.
    layer.setActive(false);
    script.rewardCanvas = layer.ref();
}

// The shop's place: its canvas, tabs with their markers, the three offer
// groups and the information text, at zero width until the shop opens.
void addShopPlace(kv::Runtime& rt, kv::Object& canvas, WorldMapScript& script) {
    auto& layer = kit::modal(rt, "canvasShop", canvas, {1000, 1720}, "SHOP");
    kv::Object& panel = kit::panelOf(layer);
    // The last two members say which field of the script a row fills, so one loop can set six
    // separate fields. A new tab needs its own pair of fields in WorldMapScript.
    struct Tab {
        const char* name;
        const char* marker;
        const char* caption;
        kv::Ref<kv::Object> WorldMapScript::*tab;
        kv::Ref<kv::Object> WorldMapScript::*inner;
    };
    const Tab tabs[] = {
        {"pestanaPlatinum", "PestanaPLinterior", "PLATINUM", &WorldMapScript::platinumTab, &WorldMapScript::platinumTabInner},
        {"pestanaHexa", "PestanaHXinterior", "HEXA", &WorldMapScript::hexaTab, &WorldMapScript::hexaTabInner},
        {"pestanaCannon", "PestanaCannoninterior", "CANNON", &WorldMapScript::cannonTab,
         &WorldMapScript::cannonTabInner},
    };
    for (int i = 0; i < 3; ++i) {
        // The centres are at -310, 0 and 310; at 300 wide the tabs stand 10 pixels apart.
        auto& tab = kit::node(rt, tabs[i].name, panel, {0.5f, 1}, {300, 120}, {-310.f + 310.f * static_cast<float>(i), -240});
        kit::framed(tab, Palette::buttonFill, Palette::panelRim, 24, 3);
        auto& marker = kit::node(rt, tabs[i].marker, tab, {0.5f, 0}, {240, 12}, {0, 14});
        auto& bar = marker.add<kv::Image>();
        // The first tab starts as the selected one, in step with the first offer group, the one
        // left active below.
        bar.color = i == 0 ? Palette::tabSelected : Palette::tabUnselected;
        bar.cornerRadius = 6;
        kit::label(tab, tabs[i].caption, TextSize::small, Palette::text, true);
        script.*tabs[i].tab = tab.ref();
        script.*tabs[i].inner = marker.ref();
    }
    // Same order as the tabs above and as the fields below: platinum, hexa, cannon. An entry moved
    // in one list must move in the others too.
    const char* groups[] = {"objetoPlatinum", "objetoHexa", "objetoCannon"};
    kv::Ref<kv::Object> WorldMapScript::*groupFields[] = {&WorldMapScript::platinumItem, &WorldMapScript::hexaItem,
                                                          &WorldMapScript::cannonItem};
    for (int i = 0; i < 3; ++i) {
        // The three groups lie on the same spot, so only one may be active at a time.
        auto& group = kit::node(rt, groups[i], panel, {0.5f, 0.5f}, {920, 1060}, {0, -40});
        group.setActive(i == 0);
        script.*groupFields[i] = group.ref();
    }
    script.infoText = kit::text(rt, "infoText", panel, {0.5f, 0}, {900, 80}, {0, 300}, "Upgrades, skins and factories",
                                TextSize::body, Palette::textSecondary)
                          .object()
                          .ref();
    // Goes through the script's references, so it has to come after all seven are set. Only the
    // width is scaled to zero; height and depth stay at 1, which leaves a single axis to open.
    for (auto* part : {&script.platinumItem, &script.hexaItem, &script.cannonItem, &script.platinumTab,
                       &script.hexaTab, &script.cannonTab, &script.infoText})
        if (kv::Object* o = part->get()) o->setLocalScale({0, 1, 1});
    kit::bind(kit::button(rt, "SalirShopButton", panel, "CLOSE", Palette::primary, {0.5f, 0}, {0, 130}, {520, 150}), script,
         &WorldMapScript::CloseShopButton);
    layer.setActive(false);
    script.canvasShop = layer.ref();
}

}  // namespace

void WorldMapScene::assemble(kv::Runtime& rt) {
    // Loads the progress record, so the map started on its own shows the stored balances.
    rt.create("Player").add<Player>();
    SoundPlayers::AddToScene(rt);
    AdManager::AddToScene(rt);
    // The backdrop has Earth's nebula, whichever world the strip opens on.
    kit::sky(rt, CombatLook::of(World::Earth).nebula, 23);

    auto& root = rt.create("Zawarudo");
    auto& script = root.add<WorldMapScript>();
    auto& live = root.add<WorldMapPages>();
    auto& canvas = kit::canvas(rt, "Canvas");
    addMap(rt, canvas, script, live);
    addArm(rt, canvas, script);
    addRewardPanel(rt, canvas, script);
    addShopPlace(rt, canvas, script);
    // Comes after addShopPlace, which stores the shop's groups and tabs in the script passed here.
    ShopPanel::fill(rt, script);
    // The lookup goes from the canvas to the map layer and then to the button, so it depends on
    // the names and the nesting that addMap uses.
    FactoriesPanel::add(rt, canvas, *canvas.findChild("canvasZawarudo")->findChild(FactoriesPanel::kOpenButton));
    OutsidePanels::addConnectionWatch(rt);
    OutsidePanels::addRatePrompt(rt);
}

// The single source of this name: addPage names the text with it, and a search for the text should
// use it too. Two worlds with the same title would share a name.
std::string WorldMapScene::progressTextName(World w) { return std::string("Progreso") + CombatLook::of(w).title; }

void WorldMapScene::registerScene(kv::Runtime& rt) { rt.registerScene(scene::WorldMap, "World map", assemble); }
