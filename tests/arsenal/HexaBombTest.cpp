/*
 * Plays the HexaBomb through its button and touches in a fixture level, from arming to the end of
 * the black hole. Arming takes a bomb from the stock, the next touch sets a target zone and sends
 * the bomb to it, and the meeting of the two opens a hole that swallows and counts its prey. Tests
 * with several cases reset the game before loading each level, because the record and the score
 * would otherwise carry over. Waiting is done in simulated frames, so the times are game time.
 */
#include "ArsenalFixture.h"
#include "arsenal/HexaBombLauncherScript.h"
#include "audio/FlashImageScript.h"
#include "content/SceneId.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Image.h"

class HexaBombTest : public ArsenalTest {
protected:
    // Valid only after enterLevel(), which fills parts anew at each load; a reference kept from an
    // earlier case would point into the old scene.
    HexaBombLauncherScript& launcher() { return *parts.launcher; }
    // Null while no hole is open, which lets the tests poll it frame by frame.
    kv::Object* blackHole() { return rt.findWithTag("AgujeroExterno"); }
};

TEST_F(HexaBombTest, ArmingSpendsTheBombAtOnceWithNoTouch) {
    struct Case {
        int scene, stock;
        bool arms;
        int stockAfter, usedAfter;
    };
    // One bomb in stock is spent (1 to 0, count 0 to 1), an empty stock refuses, and the tutorial
    // arms on an empty stock without touching either number.
    const Case cases[] = {{kLevelScene, 1, true, 0, 1}, {kLevelScene, 0, false, 0, 0}, {scene::Tutorial, 0, true, 0, 0}};
    for (const auto& c : cases) {
        resetState();
        // A new store for each case, so the -1 that stored() gives for a missing key means this
        // case wrote nothing.
        rt.setPrefs(std::make_unique<kv::MemoryPreferenceStore>());
        game().record.hexabombs = c.stock;
        enterLevel(c.scene);
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", stock " + std::to_string(c.stock));
        touchUi(ArsenalPanel::kBombButton);
        EXPECT_EQ(launcher().isActivated, c.arms);
        EXPECT_EQ(launcher().canvasSV->activeSelf(), c.arms);
        EXPECT_EQ(game().record.hexabombs, c.stockAfter);
        EXPECT_EQ(game().record.hexabombsUsadas, c.usedAfter);
        const bool spent = c.usedAfter > 0;
        EXPECT_EQ(stored("hexabombs"), spent ? c.stockAfter : -1);
        EXPECT_EQ(stored("hexabombsUsadas"), spent ? c.usedAfter : -1);
        frames(1);
        kv::Button& b = button(ArsenalPanel::kBombButton);
        EXPECT_EQ(b.interactable, !c.arms);  // locked while armed
        // Armed, it keeps its colour and label: it does not grey out as a locked button does.
        EXPECT_EQ(b.armed, c.arms);
        EXPECT_FLOAT_EQ(b.contentTint().r, 1.f);
    }
}

// A kill between the stock's write and the count's must not leave one without the other:
// both land in one step. A count already at the top stays there.
TEST_F(HexaBombTest, ALaunchIsOneStepAndItsCountStopsAtTheTop) {
    game().record.hexabombs = 2;
    // The largest 32-bit int: one more would overflow, so the stock must go from 2 to 1 while this
    // number stays.
    game().record.hexabombsUsadas = 2147483647;
    auto store = std::make_unique<CommitCountingStore>();
    // The runtime takes ownership of the store below; this reference is how the test still reads
    // its counter.
    CommitCountingStore& counted = *store;
    rt.setPrefs(std::move(store));
    enterLevel();
    // Read after the level has loaded, so writes made during loading are left out. Two separate
    // writes would then give 2, one batch gives 1.
    const int before = counted.commits;
    touchUi(ArsenalPanel::kBombButton);
    EXPECT_EQ(counted.commits - before, 1);
    EXPECT_EQ(stored("hexabombs"), 1);
    EXPECT_EQ(stored("hexabombsUsadas"), 2147483647);
}

TEST_F(HexaBombTest, TheBlackHoleOpensAtTheTouchAndItsCoreCountsWhatItSwallows) {
    struct Case {
        const char* tag;
        int scene;
        int kills;
    };
    const Case cases[] = {{"Enemy", kLevelScene, 1}, {"Diamond", kLevelScene, 1}, {"EMP", kLevelScene, 1},
                          {"Enemy", scene::Tutorial, 0}};
    const kv::Vec2 aimed{-1, 1.5f};
    for (const auto& c : cases) {
        resetState();
        // Without this, the log line of an earlier case would satisfy the hasLog check further
        // down.
        kv::Trace::get().clear();
        enterLevel(c.scene);
        SCOPED_TRACE(std::string(c.tag) + " in scene " + std::to_string(c.scene));
        touchUi(ArsenalPanel::kBombButton);
        point(aimed);
        frames(1);
        touch(aimed);
        EXPECT_FALSE(launcher().isActivated);
        kv::Object* zone = rt.findWithTag("HexaBombTarget");
        ASSERT_NE(zone, nullptr);
        EXPECT_NEAR(kv::Vec2::distance(zone->position().xy(), aimed), 0, 1e-3);
        kv::Object* bomb = rt.findWithTag("HexaBomb");
        ASSERT_NE(bomb, nullptr);
        kv::Vec2 toAim = (aimed - launcher().launcher->position().xy()).normalized();
        frames(1);
        // A dot product of unit vectors above 0.999 allows a deviation of about 2.5 degrees.
        EXPECT_GT(kv::Vec2::dot(bomb->body().velocity().normalized(), toAim), 0.999f);  // along the tube, at the touch

        // A sitting target beside the zone, inside the ring once it opens.
        kv::Object& prey = place(c.tag, aimed + kv::Vec2{1.2f, 0.4f}, 0.25f);
        // The core destroys the prey, so its end is read from this handle; the plain reference
        // must not be used by then.
        auto preyRef = prey.ref();
        // Gives the bomb at most 120 frames, two seconds, to reach the zone, and stops on the
        // frame the hole appears so that its opening time is known to within a frame.
        for (int i = 0; i < 120 && !blackHole(); ++i) frames(1);
        ASSERT_NE(blackHole(), nullptr);
        const double opened = now();
        EXPECT_TRUE(kv::Trace::get().hasLog("Toco el col, y debe haber agujero negro"));
        EXPECT_EQ(rt.findWithTag("HexaBomb"), nullptr);
        EXPECT_NEAR(kv::Vec2::distance(blackHole()->position().xy(), aimed), 0, 0.5f);
        seconds(1.5);
        EXPECT_FALSE(preyRef) << "pulled in and removed by the core";
        // The saved kill count and the level's score rise together. In the tutorial the prey
        // vanishes too, but both stay at 0.
        EXPECT_EQ(game().record.asteroidesDestruidos, c.kills);
        EXPECT_EQ(game().crossSceneValues.score, c.kills);
        while (now() < opened + 3.45) frames(1);
        // Still open at 3.45 seconds and gone about 0.1 later, which pins the hole's life to
        // roughly 3.5 seconds.
        EXPECT_NE(blackHole(), nullptr);
        seconds(0.1);
        EXPECT_EQ(blackHole(), nullptr);
    }
}

TEST_F(HexaBombTest, TheDarkeningFlashGivesWayToAKillFlash) {
    enterLevel();
    touchUi(ArsenalPanel::kBombButton);
    touch({0, 3});
    for (int i = 0; i < 120 && !blackHole(); ++i) frames(1);
    ASSERT_NE(blackHole(), nullptr);
    auto flash = FlashImageScript::Find(rt);
    seconds(1);
    EXPECT_EQ(flash->_image->color.r, 0.f);
    EXPECT_GT(flash->_image->opacity(), 0.2f);  // darkening towards half-black
    flash->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, {1, 1, 1, 1});
    // Three frames are enough for the hit flash to run out. The overlay must then be fully clear:
    // if the darkening had resumed, the opacity would be above zero.
    frames(3);
    EXPECT_FLOAT_EQ(flash->_image->opacity(), 0.f);
}

TEST_F(HexaBombTest, ABombThatMissesItsZoneIsRemovedOnceOffScreen) {
    enterLevel();
    touchUi(ArsenalPanel::kBombButton);
    touch({-1, 1});
    // Taking the zone away in mid-flight leaves the bomb nothing to meet, so it flies on past the
    // aim.
    rt.findWithTag("HexaBombTarget")->destroy();
    frames(1);
    // Shows the bomb was really in flight; otherwise its absence after four seconds would prove
    // nothing.
    ASSERT_NE(rt.findWithTag("HexaBomb"), nullptr);
    seconds(4);
    EXPECT_EQ(rt.findWithTag("HexaBomb"), nullptr);
    EXPECT_EQ(blackHole(), nullptr);
}
