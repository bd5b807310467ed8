/*
 * Runs the drone, the capsule and their lasers in a real combat scene and checks their timing,
 * damage, kill counts and leftovers frame by frame. A test usually enters a level, spawns an
 * attacker by template name, steps to the moment of interest, then reads the object, the planet,
 * the game record or the trace. Weapons are bare tagged colliders, except the shield, which is
 * spawned from its template. Tests that loop over cases reset the game and clear the trace before
 * entering again, since kills and spawns would otherwise add up across cases. Objects expected to
 * die are watched through a kv::Ref, which turns false once they are gone.
 */
#include <cmath>
#include <string>
#include <vector>
#include "CombatFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/HitMeter.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/Capsule.h"
#include "enemies/CallistoDrone.h"
#include "enemies/SmallLaser.h"
#include "arsenal/ArsenalAim.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/ShooterTemplates.h"

namespace {

// How far an ease-out sweep takes a drone in the frame or two after a post.
constexpr float kJustLeft = 0.15f;

class ShooterTest : public CombatTest {
protected:
    // The base constructor has already registered the combat templates; the shooters, their lasers
    // and the shield must be added before a test spawns them by name.
    ShooterTest() {
        ShooterTemplates::registerAll(rt);
        ArsenalTemplates::registerAll(rt);
    }

    // The template called name must carry a Kind component, because the result is dereferenced
    // unchecked. The reference comes back one frame into the object's life and is good only while
    // the object lives.
    template <class Kind>
    Kind& make(const char* name, kv::Vec3 at) {
        Kind* k = rt.spawn(name, at, {})->template get<Kind>();
        frames(1);
        return *k;
    }
    // Effects carry no tag, so the trace does not list them: what is on the field now.
    int present(const std::string& name) const {
        int n = 0;
        for (auto& o : rt.objects())
            if (o->name == name && !o->removalRequested()) ++n;
        return n;
    }
    // Counts spawns since the trace was last cleared, so a laser that has already hit or left
    // still counts, unlike in present().
    int spawned(const std::string& name) const {
        int n = 0;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("name") == name) ++n;
        return n;
    }
    // Times come out in trace order and are compared with now(), so the trace has to be stamped
    // from the same clock as the runtime.
    std::vector<double> spawnTimes(const std::string& name) const {
        std::vector<double> out;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("name") == name) out.push_back(e.t);
        return out;
    }
    double now() const { return rt.time().time; }
    // Steps whole frames, so it stops on the target or less than one frame past it; a time already
    // passed runs none. The 1e-9 keeps clock rounding from costing an extra frame.
    void until(double t) {
        while (now() < t - 1e-9) frames(1);
    }
    // Reads the position afresh at each call, because the target moves between taps. A tap takes
    // two frames, finger down and finger up.
    void tapOn(const kv::Object& o) { tapAt(o.position().xy()); }
};

// ------------------------------------------------------------------ the drone

TEST_F(ShooterTest, ADroneFiresItsFirstPairTheMomentItArrivesAndThenEverySixSeconds) {
    enter(kEarthLevel2);
    // Taken before the spawn, so the frame that make() runs counts towards the drone's age.
    const double born = now();
    CallistoDrone& drone = make<CallistoDrone>(templates::CallistoDrone, {0, 9, 0});
    kv::Vec3 post = drone.rand == 0 ? drone.izquierda : drone.derecha;
    struct Step {
        double at;  // seconds after the drone was made
        int lasers;
    };
    // Each pair of times brackets a volley by 0.02 s, just over one frame. For 3 s, the wait for
    // 2.98 ends on frame 179 (2.983 s) with no laser, and the wait for 3.02 on frame 182 (3.033 s)
    // with two.
    const Step steps[] = {{2.98, 0}, {3.02, 2}, {8.98, 2}, {9.02, 4}, {14.98, 4}, {15.02, 6}};
    for (const Step& s : steps) {
        until(born + s.at);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(spawned(templates::CallistoDroneLaser), s.lasers);
        // At its post; the sweep's fast start has already taken it a little way on.
        if (s.at == 3.02) {
            // The exact comparison above holds because both sides are the same literal; changing
            // the 3.02 in the table alone would silently skip this check.
            EXPECT_LT(kv::Vec3::distance(drone.object().position(), post), kJustLeft);
        }
    }
    EXPECT_EQ(present(templates::SmallLaserSound), 1);  // each pair's sound lasts a second
}

TEST_F(ShooterTest, ADroneSweepsBetweenThePostsInEightSecondsEachWay) {
    enter(kEarthLevel2);
    const double born = now();
    CallistoDrone& drone = make<CallistoDrone>(templates::CallistoDrone, {0, 9, 0});
    const int first = drone.rand;
    auto postAt = [&](int which) { return which == 0 ? drone.izquierda : drone.derecha; };
    // Legs are checked at 3.02, 11.02 and 19.02 s: the starting post, the opposite one, then the
    // starting post again. The third shows that the sweep turns back.
    for (int leg = 0; leg <= 2; ++leg) {
        until(born + 3 + 8 * leg + 0.02);
        SCOPED_TRACE(leg);
        kv::Vec3 expected = postAt(leg % 2 == 0 ? first : 1 - first);
        EXPECT_LT(kv::Vec3::distance(drone.object().position(), expected), kJustLeft);
    }
}

TEST_F(ShooterTest, EightTapsLeaveADroneAtOneHealthStillFiringAndTheNinthDestroysIt) {
    enter(kEarthLevel2);
    const double born = now();
    CallistoDrone& drone = make<CallistoDrone>(templates::CallistoDrone, {0, 9, 0});
    kv::Ref<kv::Object> ref = drone.object().ref();
    until(born + 3.5);
    // Eight taps last 16 frames, about 0.27 s, so they end near 3.8 s, well before the volley due
    // at 9 s. The laser count read afterwards therefore holds just the first pair.
    for (int i = 0; i < 8; ++i) tapOn(*ref);
    ASSERT_TRUE(ref);
    EXPECT_EQ(drone.droneCallistoHealth(), 1);
    // Every tap shows: the meter down to one of its nine segments, the look darkened.
    EXPECT_EQ(ref->findChild("Meter")->get<HitMeter>()->segmentsLeft(), 1);
    EXPECT_LT(ref->findChild("Look")->get<kv::ShapeRenderer>()->color.r, 0.7f);
    const int fired = spawned(templates::CallistoDroneLaser);
    // Passing the 9 s volley shows that damage neither stops nor delays the firing.
    until(born + 9.05);
    EXPECT_EQ(spawned(templates::CallistoDroneLaser), fired + 2);
    tapOn(*ref);
    frames(1);
    EXPECT_FALSE(ref);
    // One hit sound per tap, the killing tap included. The drone reference is dead by now, so the
    // remaining checks avoid it.
    EXPECT_EQ(played("boss3pum"), 9);
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);
    EXPECT_EQ(game().crossSceneValues.score, 1);
    EXPECT_EQ(present(templates::DroneWreck), 1);
    EXPECT_EQ(present(templates::DroneExplosion), 1);
}

TEST_F(ShooterTest, WeaponsDestroyShootersAtOnceAndCountTheKill) {
    struct Case {
        const char* shooter;
        const char* weapon;
        const char* explosion;  // shown only for the beam
    };
    const Case cases[] = {{templates::CallistoDrone, tag::Missile, nullptr},
                          {templates::CallistoDrone, tag::Beam, templates::DroneWreck},
                          {templates::Capsule, tag::Missile, nullptr},
                          {templates::Capsule, tag::Beam, templates::CapsuleWreck}};
    for (const Case& c : cases) {
        reset();
        kv::Trace::get().clear();
        enter(kEarthLevel2);
        SCOPED_TRACE(std::string(c.shooter) + " and " + c.weapon);
        kv::Ref<kv::Object> s = rt.spawn(c.shooter, {0, 4, 0}, {});
        frames(1);
        // Only the tag and the overlap matter here: the collider is placed right on the shooter
        // and has no flight of its own.
        kv::Object& w = toucher(c.weapon, s->position());
        frames(2);
        w.destroy();
        EXPECT_FALSE(s);
        EXPECT_EQ(game().record.asteroidesDestruidos, 1);
        // The missile rows name no wreck, and nothing is checked about one for them.
        if (c.explosion) {
            EXPECT_EQ(present(c.explosion), 1);
        }
    }
}

// ------------------------------------------------------------------ the small laser

TEST_F(ShooterTest, ALaserOnThePlanetTakesTwoHealthUnlessAShieldStopsIt) {
    struct Case {
        const char* laser;
        bool shield;
        int health;
        const char* shown;
    };
    const Case cases[] = {{templates::CallistoDroneLaser, false, DefendedPlanet::kDefaultHealth - 2, templates::SmallLaserImpact},
                          {templates::GreenCapsuleLaser, false, DefendedPlanet::kDefaultHealth - 2, templates::GreenLaserImpact},
                          {templates::CallistoDroneLaser, true, DefendedPlanet::kDefaultHealth, templates::SmallLaserBurst},
                          {templates::GreenCapsuleLaser, true, DefendedPlanet::kDefaultHealth, templates::SmallLaserBurst}};
    for (const Case& c : cases) {
        reset();
        kv::Trace::get().clear();
        DefendedPlanet& planet = enter(kEarthLevel2);
        SCOPED_TRACE(std::string(c.laser) + (c.shield ? " on a shield" : " on the planet"));
        // The shield has to come after enter(), which loads a new scene, and gets a frame of its
        // own before the laser is fired.
        if (c.shield) {
            game().record.shieldLvl = 10;
            rt.spawn(templates::Shield, {0, 0, ArsenalAim::kColliderZ}, {});
            frames(1);
        }
        kv::Ref<kv::Object> laser = rt.spawn(c.laser, {0, 4, 0}, {});
        // At most 120 frames, or 2 s, for the laser to be spent; a laser still flying then fails
        // the check below instead of hanging the test.
        for (int i = 0; i < 120 && laser; ++i) frames(1);
        frames(1);
        EXPECT_FALSE(laser);
        EXPECT_EQ(planet.health, c.health);
        EXPECT_EQ(present(c.shown), 1);
    }
}

TEST_F(ShooterTest, AMissileStopsALaserWithoutCountingAKill) {
    enter(kEarthLevel2);
    kv::Ref<kv::Object> laser = rt.spawn(templates::CallistoDroneLaser, {0, 5, 0}, {});
    frames(1);
    toucher(tag::Missile, laser->position());
    frames(2);
    EXPECT_FALSE(laser);
    EXPECT_EQ(game().record.asteroidesDestruidos, 0);
    EXPECT_EQ(planet()->health, DefendedPlanet::kDefaultHealth);
}

TEST_F(ShooterTest, ALaserThatMissesEverythingIsRemovedOnceOffScreen) {
    struct Case {
        float turn;     // degrees: 0 flies down, 180 up, 90 right... along its own down
        kv::Vec3 from;
    };
    // Each start and turn leads clear of the planet. A turn of 90 swings the laser's down to
    // screen right, so from x = 2 it leaves past x = 4.5; the unturned one drops at x = 3.5,
    // beside the planet.
    const Case cases[] = {{180, {0, 5, 0}}, {90, {2, 6, 0}}, {-90, {-2, 6, 0}}, {0, {3.5f, 2, 0}}};
    for (const Case& c : cases) {
        reset();
        kv::Trace::get().clear();
        enter(kEarthLevel2);
        SCOPED_TRACE(c.turn);
        kv::Ref<kv::Object> laser = rt.spawn(templates::CallistoDroneLaser, c.from, kv::Quat::zRotation(c.turn));
        frames(2);
        // Without this, a laser removed at birth would skip the loop and its position checks.
        ASSERT_TRUE(laser);
        bool sawOutside = false;
        for (int i = 0; i < 60 * 6 && laser; ++i) {
            // Alive while on screen or within the margin beyond it.
            kv::Vec2 p = laser->position().xy();
            // The visible half-extents are 4.5 by 8, so with the 1.6 margin a live laser may reach
            // 6.1 across and 9.6 up or down.
            EXPECT_TRUE(std::abs(p.x) < 4.5f + 1.6f && std::abs(p.y) < 8 + 1.6f);
            sawOutside = sawOutside || std::abs(p.x) > 4.5f || std::abs(p.y) > 8;
            frames(1);
        }
        EXPECT_FALSE(laser);
        // Proves that the laser was seen alive beyond the visible edge, so it does not vanish in
        // view or right at the border.
        EXPECT_TRUE(sawOutside);
        EXPECT_EQ(planet()->health, DefendedPlanet::kDefaultHealth);
    }
}

// ------------------------------------------------------------------ the capsule

TEST_F(ShooterTest, ACapsuleFromTheLeftEntersAtTheUpperRightAndFiresOnItsTimetable) {
    enter(kEarthLevel2);
    const double born = now();
    Capsule& capsule = make<Capsule>(templates::Capsule, {-3, 9, 0});
    until(born + 1.02);
    EXPECT_LT(kv::Vec3::distance(capsule.object().position(), Capsule::kEntry), 1e-3f);
    until(born + 2.52);
    EXPECT_LT(kv::Vec3::distance(capsule.object().position(), Capsule::kLineRight), 1e-3f);
    // The pass starts 3 s after the capsule; its eight shots leave at these times into it.
    until(born + 3 + 32 + 0.5);
    // Offsets from the start of the pass, so the first shot is due 9 s after birth and the eighth
    // at 31 s. The last entry, due at 41 s, lies beyond the wait to 35.5 s, which is why the count
    // and the loop leave it out.
    const double shots[] = {6, 8, 10, 12, 22, 24, 26, 28, 32 + 6};
    std::vector<double> got = spawnTimes(templates::GreenCapsuleLaser);
    ASSERT_EQ(got.size(), std::size(shots) - 1);
    for (std::size_t i = 0; i + 1 < std::size(shots); ++i) EXPECT_NEAR(got[i] - born, 3 + shots[i], 0.03) << i;
}

// A black hole's ring that reaches a capsule ends its glide and its shots:
// it hangs where it was caught, for the hole to take it.
TEST_F(ShooterTest, ACapsuleCaughtByABlackHoleStopsGlidingAndFiring) {
    enter(kEarthLevel2);
    const double born = now();
    Capsule& capsule = make<Capsule>(templates::Capsule, {0, 9, 0});
    kv::Ref<kv::Object> ref = capsule.object().ref();
    // 5.5 s into the pass is half a second before its first shot at 6.
    until(born + 3 + 5.5);  // on its pass, between shots
    toucher(tag::BlackHoleRing, ref->position(), 1.f);
    frames(2);
    ASSERT_TRUE(ref);
    // Read after the two frames in which the ring touches, so the glide should already have ended.
    // The ring is a bare collider with no pull, so any later movement would be the capsule's own.
    const kv::Vec3 caught = ref->position();
    const int fired = spawned(templates::GreenCapsuleLaser);
    // This runs to about 13.5 s into the pass, beyond the shots due at 6, 8, 10 and 12.
    seconds(8);  // the pass would have fired four more shots by now
    ASSERT_TRUE(ref);
    EXPECT_LT(kv::Vec3::distance(ref->position(), caught), 1e-3f);
    EXPECT_EQ(spawned(templates::GreenCapsuleLaser), fired);
}

TEST_F(ShooterTest, SixTapsBringACapsuleToFourHealthAndItRamsDownwards) {
    struct Case {
        int taps;
        bool tackles;
    };
    // The two sides of the threshold: five taps leave 5 health and the capsule glides on, six
    // leave 4 and start the ram.
    const Case cases[] = {{5, false}, {6, true}};
    for (const Case& c : cases) {
        reset();
        kv::Trace::get().clear();
        enter(kEarthLevel2);
        SCOPED_TRACE(c.taps);
        const double born = now();
        Capsule& capsule = make<Capsule>(templates::Capsule, {0, 9, 0});
        kv::Ref<kv::Object> ref = capsule.object().ref();
        until(born + 3 + 5.5);  // on screen on its way left, right of the planet
        for (int i = 0; i < c.taps; ++i) tapOn(*ref);
        ASSERT_TRUE(ref);
        EXPECT_EQ(capsule.capsuleHealth(), Capsule::kHealth - c.taps);
        EXPECT_EQ(capsule.tackleStarted, c.tackles);
        const kv::Vec3 before = ref->position();
        const int fired = spawned(templates::GreenCapsuleLaser);
        seconds(0.5);
        ASSERT_TRUE(ref);
        if (c.tackles) {
            EXPECT_LT(ref->position().y, before.y - 1);        // falling
            EXPECT_NEAR(ref->position().x, before.x, 1e-3f);   // no longer gliding
            // By now the pass is a little over 10 s old, so the shots due at 6, 8 and 10 would
            // have shown in the count had the ram not stopped them.
            seconds(4);
            EXPECT_EQ(spawned(templates::GreenCapsuleLaser), fired);
            // A ram that missed the planet is gone once it has fallen off the screen, uncounted.
            EXPECT_FALSE(ref);
            EXPECT_EQ(game().record.asteroidesDestruidos, 0);
            EXPECT_EQ(planet()->health, DefendedPlanet::kDefaultHealth);
        } else {
            // Still on its level line and moving left: five hits have not disturbed the glide.
            EXPECT_NEAR(ref->position().y, before.y, 1e-3f);
            EXPECT_LT(ref->position().x, before.x);
        }
    }
}

}  // namespace
