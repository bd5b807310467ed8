// The main menu's asteroid, in the real menu: three taps break it without a
// statistic, a new one comes 2 s later (one, however long the menu stays),
// and the menu's buttons keep their taps.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "content/TemplateNames.h"
#include "enemies/MenuAsteroid.h"
#include "enemies/MenuAsteroidSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/CombatTemplates.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuScenes.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FrameDrivenTest.h"
#include "support/FreshGameState.h"

namespace {

constexpr int kMainMenu = 44;
constexpr int kHub = 1;

class MenuAsteroidTest : protected FreshGameState, public FrameDrivenTest {
protected:
    MenuAsteroidTest() {
        newGame(rt);
        captureTrace();
        // As at the game's boot: the menu asteroid's pixels and sparks are the combat ones.
        CombatTemplates::registerAll(rt);
        MenuScenes::registerAll(rt);
        rt.loadSceneNow(kMainMenu);
        frames(1);
    }
    ~MenuAsteroidTest() override = default;

    std::vector<MenuAsteroid*> rocks() const {
        std::vector<MenuAsteroid*> out;
        for (MenuAsteroid* a : rt.findComponents<MenuAsteroid>())
            if (!a->object().removalRequested()) out.push_back(a);
        return out;
    }
    MenuAsteroid* rock() const {
        auto all = rocks();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // A finger down and up on a point of the 1080 x 1920 screen, as a person taps.
    void tapScreen(kv::Vec2 px) {
        kv::PointerState p;
        p.down = p.held = true;
        p.screen = px;
        rt.setPointer(p);
        frames(1);
        p.down = p.held = false;
        p.up = true;
        rt.setPointer(p);
        frames(1);
        rt.setPointer({});
    }
    void tapRock() { tapScreen(rt.camera().worldToScreen(MainMenuScene::kAsteroidAt)); }
    int count(const char* kind, const std::string& what) const {
        int n = 0;
        for (auto& e : kv::Trace::get().ofKind(kind))
            if (e.str(std::string(kind) == "sfx" ? "name" : "text") == what) ++n;
        return n;
    }
};

TEST_F(MenuAsteroidTest, ThreeTapsBreakItWithoutCountingAnythingEvenWithThePauseFlagLeftOn) {
    for (bool pausedFlag : {false, true}) {
        SCOPED_TRACE(pausedFlag ? "pause flag left on" : "no pause flag");
        seconds(3);  // the one broken in the case before has come back
        game().crossSceneValues.juegoPausado = pausedFlag;
        game().record.asteroidesDestruidos = 7;
        game().crossSceneValues.score = 3;
        kv::Trace::get().clear();
        MenuAsteroid* a = rock();
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->menuAsteroidHealth, MenuAsteroid::kStartingHealth);
        kv::Ref<kv::Object> o = a->object().ref();
        tapRock();
        tapRock();
        ASSERT_TRUE(o);
        EXPECT_EQ(a->menuAsteroidHealth, 25);
        EXPECT_EQ(count("sfx", "pum"), 2);
        EXPECT_EQ(count("log", "Recibiendo dano on touch"), 2);
        tapRock();
        EXPECT_FALSE(o);
        EXPECT_EQ(count("sfx", "da"), 1);
        EXPECT_EQ(count("log", "Objeto destruido"), 1);
        EXPECT_NE(rt.findByName(CombatTemplates::remainsOf(0, AsteroidColour::Orange)), nullptr);
        EXPECT_EQ(game().record.asteroidesDestruidos, 7);
        EXPECT_EQ(game().crossSceneValues.score, 3);
        EXPECT_EQ(rt.activeScene(), kMainMenu);
    }
}

TEST_F(MenuAsteroidTest, ANewOneComesTwoSecondsLaterAtTheSpotAndOnlyOne) {
    MenuAsteroid* first = rock();
    ASSERT_NE(first, nullptr);
    const kv::Vec3 spot = first->object().position();
    for (int i = 0; i < 3; ++i) tapRock();
    ASSERT_TRUE(rocks().empty());
    const double brokenAt = rt.time().time;
    ASSERT_TRUE(runUntil([this] { return !rocks().empty(); }, 3));
    EXPECT_NEAR(rt.time().time - brokenAt, MenuAsteroidSpawner::kRespawnSeconds, 2.5 * kFrame);
    MenuAsteroid* next = rock();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->menuAsteroidHealth, MenuAsteroid::kStartingHealth);
    EXPECT_EQ(next->object().position(), spot);
    // However long the menu stays, that one is the only one.
    for (int f = 0; f < static_cast<int>(6 / kFrame); ++f) {
        frames(1);
        ASSERT_EQ(rocks().size(), 1u) << "at frame " << f;
    }
    EXPECT_EQ(rock(), next);
    // The remains are gone after their 3 s.
    EXPECT_EQ(rt.findByName(CombatTemplates::remainsOf(0, AsteroidColour::Orange)), nullptr);
}

TEST_F(MenuAsteroidTest, ItSpinsInPlace) {
    MenuAsteroid* a = rock();
    ASSERT_NE(a, nullptr);
    const kv::Vec3 at = a->object().position();
    const float before = a->object().rotation().zDegrees();
    seconds(1);
    EXPECT_EQ(a->object().position(), at);
    EXPECT_NEAR(std::remainder(a->object().rotation().zDegrees() - before - MainMenuScene::kAsteroidSpin, 360.f), 0, 1);
}

// The menu's buttons keep their taps; the asteroid gets only the taps on it.
TEST_F(MenuAsteroidTest, TheButtonsKeepTheirTaps) {
    struct Case {
        const char* name;
        kv::Vec2 px;        // on the 1080 x 1920 screen
        int healthAfter;
        const char* opens;  // the panel the tap opens, if any
        int scene;          // the scene half a second later
    };
    const kv::Vec2 rockPx = rt.camera().worldToScreen(MainMenuScene::kAsteroidAt);
    for (Case c : {Case{"the asteroid", rockPx, 50, nullptr, kMainMenu},
                   Case{"credits", {540, 1200}, 75, "CreditsPanel", kMainMenu}, Case{"start", {540, 1000}, 75, nullptr, kHub}}) {
        SCOPED_TRACE(c.name);
        rt.loadSceneNow(kMainMenu);
        frames(1);
        kv::Trace::get().clear();
        MenuAsteroid* a = rock();
        ASSERT_NE(a, nullptr);
        kv::Ref<MenuAsteroid> ref = a->ref<MenuAsteroid>();
        tapScreen(c.px);
        if (c.scene == kMainMenu) {
            EXPECT_EQ(a->menuAsteroidHealth, c.healthAfter);
        }
        EXPECT_EQ(count("sfx", "pum"), c.healthAfter < MenuAsteroid::kStartingHealth ? 1 : 0);
        if (c.opens) {
            kv::Object* panel = rt.findByName(c.opens);
            EXPECT_TRUE(panel && panel->activeInHierarchy());
        }
        seconds(0.5);
        EXPECT_EQ(rt.activeScene(), c.scene);
    }
}

}  // namespace
