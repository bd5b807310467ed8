// The world map: the shop opened on request, the shield for platinum, the
// strip that settles on a page, the rewarded ad for platinum, where each
// button leads and which world the map opens on.
#include <gtest/gtest.h>
#include "content/BossTable.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "navigation/NavigationFixture.h"
#include "navigation/WorldMapScroll.h"
#include "navigation/WorldMapScript.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPicture.h"

namespace {

// Drives the world map through a simulated runtime: a case puts progress, platinum or cross-scene
// values in place, opens the scene, then presses buttons or lets time pass, and reads the result
// from scene objects, the game record, the saved preferences or the active scene. That state has
// to be set before open(), because the map picks its shop, page and locks while it opens. The
// loops open the scene again for each case, and the fixture's helpers look their object up anew on
// each call, so they stay usable after a reopening.
class WorldMap : public NavigationTest {
protected:
    WorldMap() { addLeadingScenes(); }
    // The Image is used without a null check, so the name must be that of an object in the open
    // scene that carries one.
    kv::Color markerColour(const char* name) { return object(name).get<kv::Image>()->color; }
    WorldMapScroll& strip() { return *object(WorldMapScene::kStrip).get<WorldMapScroll>(); }
    float barValue() { return strip().scrollbar->value(); }
};

}  // namespace

TEST_F(WorldMap, ARequestFromTheCannonShowcaseOpensTheShopOnItsCannonTabOnce) {
    game().crossSceneValues.llamasteShop = true;
    open(scene::WorldMap);
    EXPECT_FALSE(game().crossSceneValues.llamasteShop) << "the request is used up";
    EXPECT_TRUE(shown("canvasShop"));
    EXPECT_FALSE(shown("canvasZawarudo"));
    EXPECT_FALSE(shown("brazoAnimado"));
    EXPECT_FALSE(shown("objetoPlatinum"));
    EXPECT_TRUE(shown("objetoCannon"));
    EXPECT_EQ(markerColour("PestanaCannoninterior"), Palette::tabSelected);
    EXPECT_EQ(markerColour("PestanaPLinterior"), Palette::tabUnselected);
    EXPECT_EQ(markerColour("PestanaHXinterior"), Palette::tabUnselected);
    // The scales are compared exactly with 1, so the shop's opening time must be over; the extra
    // 0.1 s keeps the last animated frame out of the check.
    seconds(WorldMapScript::kShopSeconds + 0.1);
    for (const char* part : {"objetoPlatinum", "objetoHexa", "objetoCannon", "pestanaPlatinum", "pestanaHexa",
                             "pestanaCannon", "infoText"})
        EXPECT_FLOAT_EQ(object(part).localScale().x, 1.f) << part;

    // Opened a second time without setting the request again: were the flag still up, the shop
    // would come back instead of the map.
    open(scene::WorldMap);
    EXPECT_TRUE(shown("canvasZawarudo")) << "the next visit shows the map";
    EXPECT_FALSE(shown("canvasShop"));
}

TEST_F(WorldMap, TheShieldButtonSellsAShieldOnlyWhenThePlatinumCoversIt) {
    struct Case {
        int platinum;
        int shieldsAfter, platinumAfter;
        const char* sound;
    };
    // The shop's rule holds here too: no purchase drives platinum below zero.
    const Case cases[] = {{300, 5, 300, "ner"}, {499, 5, 499, "ner"}, {500, 6, 0, "buttonFX"}, {5000, 6, 4500, "buttonFX"}};
    // The cases sit on both sides of the price of 500: 499 is refused and stays 499, 500 buys the
    // sixth shield and leaves exactly 0, 5000 leaves 4500. A refusal is told from a sale by its
    // sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platinum);
        // Both amounts are put back for each case, since a purchase in the case before has changed
        // them.
        store(game().record.escudos, 5);
        store(game().record.platino, c.platinum);
        open(scene::WorldMap);
        // Cleared between opening and pressing, so that the single effect expected below belongs
        // to this press and not to an earlier case with the same sound.
        kv::Trace::get().clear();
        press("ShieldButton");
        EXPECT_EQ(game().record.escudos, c.shieldsAfter);
        EXPECT_EQ(game().record.platino, c.platinumAfter);
        // The saved values are compared as well as the record in memory, so a sale that is not
        // written to the preferences fails here.
        EXPECT_EQ(rt.prefs().getInt("escudos"), c.shieldsAfter);
        EXPECT_EQ(rt.prefs().getInt("platino"), c.platinumAfter);
        EXPECT_EQ(effectsPlayed(c.sound), 1);
        EXPECT_EQ(text("textoEscudos"), std::to_string(c.shieldsAfter));
        EXPECT_EQ(text("textoPlatinum"), std::to_string(c.platinumAfter));
    }
}

TEST_F(WorldMap, AStripSettlesOnThePageNearestToWhereItWasLetGo) {
    struct Case {
        float value;
        int pages, page;
    };
    // Five pages stand 1/4 apart, so the page is value * 4 rounded: 0.6 gives 2.4 and page 2,
    // 0.124 gives 0.496 and page 0, 0.125 gives exactly 0.5 and goes up to page 1. Values outside
    // 0 to 1 end on the first or last page. With two pages the border lies at 0.5.
    const Case cases[] = {{0.6f, 5, 2},   {0.f, 5, 0},    {0.124f, 5, 0}, {0.125f, 5, 1}, {0.87f, 5, 3},
                          {1.f, 5, 4},    {-0.2f, 5, 0},  {1.3f, 5, 4},   {0.49f, 2, 0},  {0.5f, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(WorldMapScroll::nearestPage(c.value, c.pages), c.page) << c.value << " of " << c.pages << " pages";

    open(scene::WorldMap);
    EXPECT_FLOAT_EQ(barValue(), 0.f);
    // A finger drags the strip to just past half-way between the third and fourth world.
    kv::PointerState finger;
    // The strip settles as soon as no finger is down, so the pointer must be held before the bar
    // is moved.
    finger.held = true;
    rt.setPointer(finger);
    strip().scrollbar->setValue(0.55f);
    // The strip takes over the bar's value in its own update, hence one frame before scrollPos is
    // read.
    frames(1);
    EXPECT_FLOAT_EQ(strip().scrollPos, 0.55f);
    seconds(1);
    EXPECT_FLOAT_EQ(barValue(), 0.55f) << "nothing snaps while the finger is down";
    // A default pointer state has no finger down. Six worlds stand 1/5 apart, so 0.55 * 5 = 2.75
    // settles on page 3, whose resting value is 3 / 5 = 0.6.
    rt.setPointer({});
    seconds(2);
    EXPECT_NEAR(barValue(), 0.6f, 1e-3f);
    EXPECT_EQ(strip().currentPage(), 3);
    const auto& pages = strip().pages->children();
    // The page in the middle grows to full size while its neighbours stay at the side scale, so
    // the sizes must agree with the page the bar came to rest on.
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_NEAR(pages[i]->localScale().x, i == 3 ? 1.f : WorldMapScroll::kSidePageScale, 1e-3f) << i;
}

TEST_F(WorldMap, AWatchedAdPaysAHundredPlatinumAndShowsTheRewardPanel) {
    store(game().record.platino, 1000);
    game().crossSceneValues.PLGanado = 700;  // what the last level paid plays no part here
    open(scene::WorldMap);
    press("PlatinumButton");
    // The panel follows the press after a delay, so right after the press it must still be hidden.
    EXPECT_FALSE(shown("canvasRecompensa"));
    seconds(WorldMapScript::kRewardPanelDelay);
    EXPECT_TRUE(shown("canvasRecompensa"));
    EXPECT_FALSE(shown("canvasZawarudo"));
    // Waits out the whole countdown with a second to spare. The payment comes with the end of the
    // ad: 1000 + 100 = 1100, with the 700 left out.
    seconds(HouseAdCatalogue::kRewardedSeconds + 1);
    EXPECT_EQ(game().record.platino, 1100);
    EXPECT_EQ(rt.prefs().getInt("platino"), 1100);

    press("OkButton");
    EXPECT_TRUE(shown("canvasZawarudo"));
    EXPECT_TRUE(shown("brazoAnimado"));
    EXPECT_FALSE(shown("canvasRecompensa"));
}

TEST_F(WorldMap, WithoutAReadyAdThePlatinumButtonOnlyClicks) {
    useAds(kv::AdBehaviour::Never);
    store(game().record.platino, 1000);
    open(scene::WorldMap);
    kv::Trace::get().clear();
    press("PlatinumButton");
    // Since the panel would come with a delay, its absence means something only after some time
    // has passed.
    seconds(2);
    EXPECT_EQ(effectsPlayed("buttonFX"), 1);
    EXPECT_FALSE(shown("canvasRecompensa"));
    EXPECT_TRUE(shown("canvasZawarudo"));
    EXPECT_EQ(game().record.platino, 1000);
}

TEST_F(WorldMap, EachButtonLeadsToItsScreen) {
    struct Case {
        const char* button;
        int scene;
    };
    const Case cases[] = {{"EarthButton", 4},       {"MoonButton", 5},        {"MarsButton", 40},
                          {"JupiterButton", 43},    {"Kepler186fButton", 47}, {"Gliese581dButton", 50},
                          {"BackButton", 1},        {"OptionsButton", 3}};
    for (const Case& c : cases) {
        // Each press leaves the map, so the scene is opened again before the next button is looked
        // up.
        open(scene::WorldMap);
        press(c.button);
        // The scene change asked for by the press takes effect with the next frame.
        frames(1);
        EXPECT_EQ(rt.activeScene(), c.scene) << c.button;
    }
}

TEST_F(WorldMap, TheMapOpensOnTheWorldOfTheLevelJustPlayedOrTheFurthestReached) {
    struct Case {
        int level, lastScene, page;
    };
    // With last scene 0 the level decides: 47 / 15 gives page 3, 89 / 15 gives 5, and 90 / 15
    // would give 6 but is held at the last page, 5. Any other last scene here wins over the level:
    // at level 47, scene 23 opens page 1 and scene 49 page 5.
    const Case cases[] = {{0, 0, 0}, {47, 0, 3}, {89, 0, 5}, {90, 0, 5}, {47, 23, 1}, {47, 38, 2}, {47, 49, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", last scene " << c.lastScene);
        store(game().record.level, c.level);
        game().crossSceneValues.escenaActiva = c.lastScene;
        open(scene::WorldMap);
        EXPECT_EQ(strip().currentPage(), c.page);
        // Six pages spread over the bar's range 0 to 1, so page 3 rests at 0.6.
        EXPECT_NEAR(barValue(), static_cast<float>(c.page) / 5.f, 1e-4f);
    }
}

// Every page says how far its world has come: what it has cleared and the
// next level (once the game has that level's scene), or what opens it.
// At level 20 (Earth cleared, the Moon under way) Earth and the Moon look open
// and the four worlds after them look locked.
TEST_F(WorldMap, AWorldNotReachedYetLooksLocked) {
    store(game().record.level, 20);
    open(scene::WorldMap);
    for (int i = 0; i < 6; ++i) {
        // Each world holds 15 levels, and 20 / 15 = 1, so indices 0 and 1 are open.
        const bool locked = i >= 2;
        const char* name = WorldMapScene::kWorldButtons[i];
        SCOPED_TRACE(name);
        kv::Object& button = object(name);
        EXPECT_EQ(button.getInChildren<kv::Text>()->text, locked ? "LOCKED" : "EXPLORE");
        EXPECT_EQ(button.get<kv::Button>()->pulse, !locked);
        // Comparing two booleans checks both directions: a locked world has the locked colour and
        // an open one must not have it.
        EXPECT_EQ(button.get<kv::Button>()->roleColor == Palette::locked, locked);
        const kv::Color planet = button.parent()->findChild("Planeta")->get<kv::UiPicture>()->color;
        EXPECT_EQ(planet.a < 1, locked) << "a locked world's planet is dimmed";
    }
}

TEST_F(NavigationTest, EachPageShowsItsClearedLevelsTheNextOneOrWhatOpensIt) {
    addLeadingScenes({scene::MoonBoss});
    struct Case {
        int level;
        World world;
        bool bossScene;
        const char* line;
    };
    // The count is the level minus 15 for each world before: level 52 on Callisto is 52 - 45 = 7
    // cleared, next 8. At 14 cleared the boss is next, but is named only if its scene exists. The
    // cases without the Moon's boss scene must stay ahead of those with it, because a scene once
    // registered stays for the rest of the loop.
    const Case cases[] = {
        {0, World::Earth, false, "0 / 15 CLEARED  \u00B7  NEXT: LEVEL 1"},
        {20, World::Earth, false, "ALL 15 LEVELS CLEARED"},
        {20, World::Moon, false, "5 / 15 CLEARED  \u00B7  NEXT: LEVEL 6"},
        {20, World::Mars, false, "BEAT THE BOSS OF MOON"},
        {29, World::Moon, false, "14 / 15 LEVELS CLEARED"},
        {29, World::Moon, true, "14 / 15 CLEARED  \u00B7  NEXT: THE BOSS"},
        {30, World::Mars, true, "0 / 15 CLEARED  \u00B7  NEXT: LEVEL 1"},
        {44, World::Mars, true, "14 / 15 CLEARED  \u00B7  NEXT: THE BOSS"},
        {45, World::Mars, true, "ALL 15 LEVELS CLEARED"},
        {44, World::Callisto, true, "BEAT THE BOSS OF MARS"},
        {52, World::Callisto, true, "7 / 15 CLEARED  \u00B7  NEXT: LEVEL 8"},
        {59, World::Callisto, true, "14 / 15 CLEARED  \u00B7  NEXT: THE BOSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << WorldMapScene::progressTextName(c.world));
        // The hasScene() check keeps later cases from registering the same scene twice.
        if (c.bossScene && !rt.hasScene(scene::MoonBoss)) rt.registerScene(scene::MoonBoss, "boss stand-in", [](kv::Runtime&) {});
        store(game().record.level, c.level);
        open(scene::WorldMap);
        EXPECT_EQ(object(WorldMapScene::progressTextName(c.world)).get<kv::Text>()->text, c.line);
        open(scene::levelSelectOf(c.world));
        EXPECT_EQ(object("Progreso").get<kv::Text>()->text, c.line) << "the level select says the same";
    }
}
