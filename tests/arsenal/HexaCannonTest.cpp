/*
 * Checks the HexaCannon's cycle in a fixture level: it charges for a time set by the upgrade
 * level, its button arms it, a touch fixes the aim and fires, and the beam follows a second later.
 * Tests that are not about charging set the countdown to zero and run a frame before arming. The
 * shot is observed through the barrel's rotation, the beam object, the saved statistic and the
 * sound trace, and the record's user value decides whether the cannon is shown at all.
 */
#include <cmath>
#include "ArsenalFixture.h"
#include "arsenal/HexaCannon.h"
#include "content/SceneId.h"

namespace {
// Rotation zero points up while atan2 measures from the right, hence the 90 degrees taken off: a
// target straight above gives 0, one to the right gives -90.
float headingTo(kv::Vec2 from, kv::Vec2 to) {
    kv::Vec2 d = to - from;
    return std::atan2(d.y, d.x) * kv::kRadToDeg - 90.f;
}
// Smallest turn between two headings, from 0 to 180, whatever full turns they carry: 350 and -5
// differ by 355, which is a gap of 5, and 270 and -90 have none.
float angleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.f);
    return d > 180 ? 360 - d : d;
}
}  // namespace

class HexaCannonTest : public ArsenalTest {
protected:
    HexaCannon& cannon() { return *parts.cannon; }
    // Needs a charged cannon. It presses the button object directly, so no pointer touch takes
    // place that could count as the shot.
    void arm() {
        ASSERT_TRUE(cannon().charged());
        ASSERT_TRUE(button(ArsenalPanel::kCannonButton).press());
        ASSERT_TRUE(cannon().isActivated);
    }
};

struct RechargeCase {
    int level, scene;
    float seconds;
};

TEST_F(HexaCannonTest, TheRechargeTimeFollowsTheUpgradeLevelAndTheTutorial) {
    // Each level takes two seconds off 30: level 4 gives 30 - 8 = 22 and level 10 gives 10. Levels
    // outside 0 to 10 fall back to 30, and scene 8 gives 5 where level 7 would otherwise mean 16.
    const RechargeCase cases[] = {{0, 9, 30}, {4, 9, 22}, {10, 9, 10}, {11, 9, 30}, {-1, 9, 30}, {7, 8, 5}};
    for (const auto& c : cases) {
        resetState();
        game().record.user = 1;
        game().record.hexaCannonLvl = c.level;
        enterLevel(c.scene);
        SCOPED_TRACE("level " + std::to_string(c.level) + " in scene " + std::to_string(c.scene));
        EXPECT_FLOAT_EQ(cannon().initialCooldown, c.seconds);
        EXPECT_FALSE(cannon().charged());  // a level starts uncharged
    }
}

TEST_F(HexaCannonTest, AtLevelFourItIsChargedAt22sAndAgain22sAfterEachShot) {
    game().record.user = 1;
    game().record.hexaCannonLvl = 4;
    enterLevel();
    kv::Object* glow = cannon().squareGlow.get();
    // The second round starts right after the first shot, so it shows that firing restarts the
    // full recharge.
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        seconds(21.9);
        EXPECT_FALSE(cannon().charged());
        EXPECT_FALSE(glow->activeSelf());
        // What press() returns while charging is left open; what matters is that the cannon does
        // not become armed.
        EXPECT_FALSE(button(ArsenalPanel::kCannonButton).press() && cannon().isActivated);  // ignored while charging
        seconds(0.1);
        EXPECT_TRUE(cannon().charged());
        EXPECT_TRUE(glow->activeSelf());

        arm();
        EXPECT_TRUE(cannon().canvasSV->activeSelf());
        frames(10);  // the press that armed it does not fire it
        EXPECT_TRUE(cannon().isActivated);
        touch({1, 3});
        EXPECT_FALSE(cannon().isActivated);
        EXPECT_FALSE(cannon().canvasSV->activeSelf());
        // The trace is not cleared between rounds, so the sound count adds up.
        EXPECT_EQ(played("SL"), static_cast<std::size_t>(shot + 1));
        EXPECT_FALSE(cannon().charged());
    }
}

TEST_F(HexaCannonTest, TheBeamComesOneSecondAfterTheTouchAlongTheAimAtTheTouch) {
    for (int build : {kLevelScene, int{scene::Tutorial}}) {
        resetState();
        kv::Trace::get().clear();
        game().record.user = 1;
        enterLevel(build);
        SCOPED_TRACE("scene " + std::to_string(build));
        // Skips the recharge; the frame after it lets the cannon notice that it is charged.
        cannon().cdrCountdown = 0;
        frames(1);
        arm();
        const kv::Vec2 aimed{-2, 4};
        point(aimed);
        frames(2);
        // Kept because the tutorial must leave the stored value as it was, whatever that is.
        const int storedBefore = stored("hexaCannonDisparado");
        touch(aimed);
        // touch() runs two frames, pointer down and then up, so the press happened one frame
        // before now.
        const double touchedAt = now() - kFrame;
        kv::Object* barrel = cannon().barrel.get();
        const float aim = barrel->rotation().zDegrees();
        EXPECT_LT(angleGap(aim, headingTo(barrel->position().xy(), aimed)), 0.5f);

        // The statistic is counted and saved at the touch, before the beam shows; never in the tutorial.
        const int shots = build == scene::Tutorial ? 0 : 1;
        EXPECT_EQ(game().record.hexaCannonDisparado, shots);
        EXPECT_EQ(stored("hexaCannonDisparado"), build == scene::Tutorial ? storedBefore : 1);

        point({3, -3});  // the turret no longer follows the pointer
        while (now() < touchedAt + 0.98) frames(1);
        // Nothing at 0.98 seconds and a beam 0.05 later brackets the one-second delay.
        EXPECT_EQ(rt.findWithTag("Laser"), nullptr);
        seconds(0.05);
        kv::Object* beam = rt.findWithTag("Laser");
        ASSERT_NE(beam, nullptr);
        // Much tighter than the half degree allowed for aiming: the beam must take the barrel's
        // own angle, even though the pointer has since moved away.
        EXPECT_LT(angleGap(beam->rotation().zDegrees(), aim), 0.01f);
        EXPECT_NEAR(kv::Vec2::distance(beam->position().xy(), barrel->position().xy()), 0, 1e-4);
        seconds(2.5);
        // Together with the check 0.15 seconds later, this puts the beam's life at a little over
        // 2.5 seconds.
        EXPECT_NE(rt.findWithTag("Laser"), nullptr);
        seconds(0.15);
        EXPECT_EQ(rt.findWithTag("Laser"), nullptr);
    }
}

TEST_F(HexaCannonTest, WithoutTheUnlockTheCannonAndItsButtonStayHidden) {
    game().record.user = 0;
    enterLevel();
    // Asks for the state in the hierarchy, so hiding a parent counts as hidden too.
    EXPECT_FALSE(cannon().hexaCannonGroup->activeInHierarchy());
    EXPECT_FALSE(cannon().hexaCannonButton->object().activeInHierarchy());
}

TEST_F(HexaCannonTest, OnlyARayThatHitsABossMovesTheImpactPoint) {
    game().record.user = 1;
    enterLevel(kLevelScene, [this](kv::Runtime&) {
        place("Boss2", {-3.1f, 3}, 0.5f, 10);
        place("Enemy", {-3.1f, -1}, 0.5f, 0);  // in the way, but not on the bosses' layer
    });
    // Zeroing the countdown lets a second shot follow the first at once, and the frame after
    // point() gives the turret time to turn before the touch.
    auto shootAt = [this](kv::Vec2 p) {
        cannon().cdrCountdown = 0;
        frames(1);
        arm();
        point(p);
        frames(1);
        touch(p);
    };
    shootAt({-3.1f, 5});
    EXPECT_NEAR(game().combat.hexaCannonImpactPoint.x, -3.1f, 1e-3);
    // The ray comes from below and stops at the boss's lower edge: centre 3 minus radius 0.5 is
    // 2.5. Stopping at the enemy would have given a point below zero.
    EXPECT_NEAR(game().combat.hexaCannonImpactPoint.y, 2.5f, 1e-2);
    EXPECT_TRUE(kv::Trace::get().hasLog("el raycast se dibujo y golpeo el collider"));

    const kv::Vec3 before = game().combat.hexaCannonImpactPoint;
    shootAt({3, 0});  // towards the right: nothing on the bosses' layer there
    // A miss leaves the last impact point in place instead of clearing it.
    EXPECT_EQ(game().combat.hexaCannonImpactPoint, before);
}

TEST_F(HexaCannonTest, ATouchOnAControlIsNotAnAim) {
    game().record.user = 1;
    enterLevel();
    cannon().cdrCountdown = 0;
    frames(1);
    arm();
    touchUi(ArsenalPanel::kShieldButton);
    // The cannon stays armed and silent, so the shot is still there for a touch on the field.
    EXPECT_TRUE(cannon().isActivated);
    EXPECT_EQ(played("SL"), 0u);
    EXPECT_EQ(played("sa"), 1u);  // the red button did its own work
}
