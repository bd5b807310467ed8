#include <string>
#include "CombatFixture.h"
#include "audio/FlashImageScript.h"
#include "content/TemplateNames.h"
#include "enemies/Asteroid.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"

namespace {

constexpr kv::Vec3 kAway{0, 4, -0.5f};  // well clear of the planet

class AsteroidTest : public CombatTest {
protected:
    // A still asteroid of a kind, clear of the planet.
    Asteroid& rock(AsteroidColour c, kv::Vec3 at = kAway) {
        // Kinds are spawned by class name, which doubles as the template name.
        kv::Object* o = rt.spawn(AsteroidKind::of(c).className, at).get();
        auto* a = o->get<Asteroid>();
        // Both speeds are zeroed before the first frame runs, so the asteroid is still exactly at
        // `at` when it is tapped.
        a->speed = 0;
        a->rotationSpeed = 0;
        frames(1);
        return *a;
    }
    // Looks for one object by name, so it suits remains that a test expects at most once.
    bool gone(const std::string& name) const { return rt.findByName(name) == nullptr; }
};

class TapsToKill : public AsteroidTest, public ::testing::WithParamInterface<AsteroidKind> {};

TEST_P(TapsToKill, EachKindDiesOnItsLastTapAndNotBefore) {
    const AsteroidKind& kind = GetParam();
    enter(kEarthLevel2);
    Asteroid& a = rock(kind.colour);
    kv::Ref<kv::Object> o = a.object().ref();
    for (int i = 1; i < kind.tapsToDestroy; ++i) tapAt(kAway.xy());
    ASSERT_TRUE(o) << "alive after " << kind.tapsToDestroy - 1 << " taps";
    EXPECT_EQ(a.health, HitConvention::kTapDamage);
    EXPECT_EQ(played("pum"), kind.tapsToDestroy - 1);
    tapAt(kAway.xy());
    EXPECT_FALSE(o);
    EXPECT_EQ(played("da"), 1);
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);
    EXPECT_EQ(game().crossSceneValues.score, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TapsToKill, ::testing::ValuesIn(kAsteroidKinds),
                         [](const auto& info) { return std::string(info.param.className); });

// A fingertip covers about half a world unit: a tap on or just past the drawn
// edge counts, one well clear of it does not, in every direction. A green rock
// is drawn with radius 0.40, a red one with 0.58.
TEST_F(AsteroidTest, ATapReachesARockAFingerPastItsDrawnEdgeAndNoFurther) {
    struct Case {
        AsteroidColour colour;
        float offCentre;
        bool hits;
    };
    const Case cases[] = {
        {AsteroidColour::Green, 0.f, true},     {AsteroidColour::Green, 0.25f, true},
        {AsteroidColour::Green, 0.40f, true},   {AsteroidColour::Green, 0.55f, true},
        {AsteroidColour::Green, 0.75f, false},  {AsteroidColour::Green, 1.2f, false},
        {AsteroidColour::Red, 0.80f, true},     {AsteroidColour::Red, 1.0f, false},
    };
    const kv::Vec2 directions[] = {{1, 0}, {0, 1}, {-0.6f, -0.8f}};
    enter(kEarthLevel2);
    for (const Case& c : cases) {
        for (kv::Vec2 d : directions) {
            Asteroid& a = rock(c.colour);
            kv::Ref<kv::Object> o = a.object().ref();
            const int before = a.health;
            tapAt(kAway.xy() + d * c.offCentre);
            const bool hit = !o || a.health < before;  // a green rock dies of its one tap
            EXPECT_EQ(hit, c.hits) << AsteroidKind::of(c.colour).className << " tapped " << c.offCentre
                                   << " off towards " << d.x << "," << d.y;
            if (o) o->destroy();
            frames(1);
        }
    }
}

// A rock of several taps shows each one: darker by the share of health lost
// (a red rock of 4 taps: 1, 0.8875, 0.775, 0.6625) and one more crack per tap.
TEST_F(AsteroidTest, EveryTapThatDoesNotKillLeavesItsMarkOnTheRock) {
    enter(kEarthLevel2);
    Asteroid& a = rock(AsteroidColour::Red);
    auto& look = *a.object().get<kv::ShapeRenderer>();
    const std::size_t shapes = look.shapes.size();
    EXPECT_FLOAT_EQ(look.color.r, 1.f);
    const float shades[] = {0.8875f, 0.775f, 0.6625f};
    for (int tap = 1; tap <= 3; ++tap) {
        tapAt(kAway.xy());
        EXPECT_NEAR(look.color.r, shades[tap - 1], 1e-4) << "after tap " << tap;
        EXPECT_EQ(look.color.r, look.color.b);
        EXPECT_EQ(look.shapes.size(), shapes + tap) << "after tap " << tap;
    }
}

// Between two rocks in reach, the one whose edge lies nearer takes the tap, and
// a rock under the finger always wins over one only in reach.
TEST_F(AsteroidTest, ATapBetweenTwoRocksHitsTheNearerOne) {
    enter(kEarthLevel2);
    Asteroid& left = rock(AsteroidColour::Red);
    Asteroid& right = rock(AsteroidColour::Red, kAway + kv::Vec3{1.3f, 0, 0});
    tapAt(kAway.xy() + kv::Vec2{0.62f, 0});  // 0.04 past the left edge, 0.10 short of the right
    EXPECT_EQ(left.health, 75);
    EXPECT_EQ(right.health, 100);
    tapAt(kAway.xy() + kv::Vec2{0.80f, 0});  // inside the right rock, 0.22 past the left edge
    EXPECT_EQ(left.health, 75);
    EXPECT_EQ(right.health, 75);
}

TEST_F(AsteroidTest, KillsInTheTutorialAreNotCounted) {
    for (int scene : {kTutorial, kEarthLevel2}) {
        game().record.asteroidesDestruidos = 0;
        game().crossSceneValues.score = 0;
        enter(scene);
        rock(AsteroidColour::Green);
        tapAt(kAway.xy());
        int expected = scene == kTutorial ? 0 : 1;
        EXPECT_EQ(game().record.asteroidesDestruidos, expected) << "scene " << scene;
        EXPECT_EQ(game().crossSceneValues.score, expected) << "scene " << scene;
    }
}

TEST_F(AsteroidTest, ATapWhileThePauseHoldsCostsNothing) {
    enter(kEarthLevel2);
    Asteroid& a = rock(AsteroidColour::Yellow);
    game().crossSceneValues.juegoPausado = true;
    tapAt(kAway.xy());
    EXPECT_EQ(a.health, 50);
    EXPECT_EQ(played("pum"), 0);
}

// How each way of dying differs: what it leaves, for how long, what sounds.
struct DeathCase {
    const char* name;
    const char* byTag;      // what touches the asteroid; none: two taps
    const char* leaves;     // the template left at its place
    double leftFor;         // seconds
    const char* sound;      // the asteroid's own sound, or none
    bool carriedSound;      // the explosion sound object
};

// DeathCase rows vary the cause of death while the asteroid stays the same two-tap kind.
class DeathTest : public AsteroidTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, LeavesItsOwnRemainsAndSounds) {
    const DeathCase& c = GetParam();
    enter(kEarthLevel2);
    kv::Ref<kv::Object> o = rock(AsteroidColour::Yellow).object().ref();
    if (c.byTag) {
        toucher(c.byTag, kAway);
        frames(2);
    } else {
        tapAt(kAway.xy());
        tapAt(kAway.xy());
    }
    ASSERT_FALSE(o);
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);
    EXPECT_EQ(played("da"), c.sound ? 1 : 0);
    for (const char* other : {"PixelesAmarillo", templates::AsteroidExplosion, templates::MoonBurst})
        EXPECT_EQ(!gone(other), c.leaves && std::string(other) == c.leaves) << other;
    EXPECT_EQ(!gone(templates::ExplosionSound), c.carriedSound);
    if (!c.leaves) return;
    seconds(c.leftFor - 0.1);
    EXPECT_FALSE(gone(c.leaves));
    seconds(0.2);
    EXPECT_TRUE(gone(c.leaves));
    EXPECT_TRUE(gone(templates::ExplosionSound));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DeathTest,
    ::testing::Values(DeathCase{"Taps", nullptr, "PixelesAmarillo", 3, "da", false},
                      DeathCase{"Missile", "Missile", nullptr, 0, nullptr, false},
                      DeathCase{"Beam", "Laser", templates::AsteroidExplosion, 2, nullptr, true},
                      DeathCase{"Moon", "RotatingMoon", templates::MoonBurst, 2, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsteroidTest, EachKillFlashesTheOverlayForOneFrameInItsColour) {
    enter(kEarthLevel2);
    auto* overlay = FlashImageScript::Find(rt)->_image.get();
    Asteroid& a = rock(AsteroidColour::Green);
    a._newColor = {1, 0, 0, 1};
    tapAt(kAway.xy());
    int lit = 0;
    for (int i = 0; i < 5; ++i) {
        if (overlay->color.a > 0) {
            ++lit;
            EXPECT_FLOAT_EQ(overlay->color.a, FlashImageScript::kHitAlpha);
            EXPECT_EQ(overlay->color.r, 1);
            EXPECT_EQ(overlay->color.g, 0);
        }
        frames(1);
    }
    EXPECT_EQ(lit, 1);
}

TEST_F(AsteroidTest, FliesStraightAtThePlanetWhichTakesTheHitAndCountsNothing) {
    DefendedPlanet& planet = enter(kEarthLevel2);
    kv::Object* o = rt.spawn("AsteroideRojoS", {0, 5, -0.5f}).get();
    auto* a = o->get<Asteroid>();
    kv::Ref<kv::Object> alive = o->ref();
    frames(30);
    EXPECT_NEAR(o->position().x, 0, 1e-4);
    EXPECT_NEAR(o->position().y, 5 - a->speed * 0.5f, 0.03f);
    seconds(6);
    EXPECT_FALSE(alive);
    EXPECT_EQ(planet.health, 90);
    EXPECT_EQ(played("eh"), 1);
    EXPECT_EQ(game().record.asteroidesDestruidos, 0);
    EXPECT_EQ(game().crossSceneValues.score, 0);
}

}  // namespace
