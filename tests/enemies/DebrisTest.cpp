#include <cmath>
#include <string>
#include <vector>
#include "CombatFixture.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/DiamondScript.h"
#include "enemies/BigDebris.h"
#include "enemies/SmallDebris.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/DebrisTemplates.h"
#include "scenes/HitMeter.h"

namespace {

constexpr kv::Vec3 kAway{0, 4, -0.5f};  // well clear of the planet

class DebrisTest : public CombatTest {
protected:
    // Comes on top of the templates the base fixture registers; the debris, shield, missile and
    // black hole used below are spawned by name and need them in place first.
    DebrisTest() {
        DebrisTemplates::registerAll(rt);
        ArsenalTemplates::registerAll(rt);
    }

    // A debris piece or diamond held still (its flight off), clear of the planet.
    Boss2Pullable& still(const char* name, kv::Vec3 at = kAway, kv::Quat turn = {}) {
        // Fetching the shared base lets one helper serve all three kinds. The speeds are cleared
        // before the first frame, so the piece has not moved when it is returned.
        auto* a = rt.spawn(name, at, turn)->get<Boss2Pullable>();
        a->speed = 0;
        a->rotationSpeed = 0;
        frames(1);
        return *a;
    }
    void taps(int n, kv::Vec2 at = kAway.xy()) {
        for (int i = 0; i < n; ++i) tapAt(at);
    }
    // A weapon's touch: the object appears on the attacker for a few frames.
    void touch(const char* tag, kv::Vec3 at = kAway) {
        // Three frames are enough for the contact to act; the toucher is then destroyed, and one
        // more frame carries that out so it can't touch anything the test does next.
        kv::Object& o = toucher(tag, at);
        frames(3);
        o.destroy();
        frames(1);
    }
    // Objects already marked for removal are skipped, since they can still be in the runtime's
    // list. The pointers are good only until the next frames remove something.
    std::vector<kv::Object*> all(const std::string& name) const {
        std::vector<kv::Object*> out;
        for (auto& o : rt.objects())
            if (o->name == name && !o->removalRequested()) out.push_back(o.get());
        return out;
    }
    // Counts creations over the whole trace, including objects that are gone again, where all()
    // counts those present now.
    int spawned(const std::string& name) const {
        int n = 0;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("name") == name) ++n;
        return n;
    }
    bool shown(const std::string& name) const { return !all(name).empty(); }
};

// ------------------------------------------------------------------ the big piece's split

struct SplitCase {
    const char* name;
    // The turn matters to the push but not to the places: at 90 degrees the big piece's own up
    // points along -x, yet the small ones still appear above and below it.
    float turn;      // degrees the big piece is turned
    kv::Vec2 push;   // the way the upper piece is pushed (the lower one the other way)
};

class SplitTest : public DebrisTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, SixTapsLeaveTwoPiecesAboveAndBelowPushedApartOnce) {
    const SplitCase& c = GetParam();
    enter(kEarthLevel2);
    kv::Ref<kv::Object> big = still(templates::BigDebris, kAway, kv::Quat::zRotation(c.turn)).object().ref();
    taps(5);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->get<BigDebris>()->health, HitConvention::kTapDamage);
    EXPECT_TRUE(all(templates::SmallDebris).empty());
    tapAt(kAway.xy());
    ASSERT_FALSE(big);
    EXPECT_EQ(played("escombroImpacto"), 6);
    EXPECT_EQ(played("escombroExplosion"), 1);
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);

    // Where they were made: straight above and below the centre whatever the turn.
    std::vector<float> ys;
    for (auto& e : kv::Trace::get().ofKind("spawn"))
        if (e.str("name") == templates::SmallDebris) {
            EXPECT_NEAR(e.fields.value("x", 9.f), kAway.x, 1e-4);
            ys.push_back(e.fields.value("y", 0.f));
        }
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], kAway.y + 0.45f, 1e-4);  // the upper piece 0.45 above the centre
    EXPECT_NEAR(ys[1], kAway.y - 0.36f, 1e-4);  // the lower one 0.36 below it

    std::vector<kv::Object*> pieces = all(templates::SmallDebris);
    ASSERT_EQ(pieces.size(), 2u);
    kv::Object* up = pieces[0]->position().y > pieces[1]->position().y ? pieces[0] : pieces[1];
    kv::Object* down = up == pieces[0] ? pieces[1] : pieces[0];
    for (kv::Object* p : pieces) {
        EXPECT_NEAR(p->rotation().zDegrees(), c.turn, 3.f) << "made with the big piece's rotation (and a frame of its own spin)";
        auto* s = p->get<SmallDebris>();
        EXPECT_EQ(s->health, SmallDebris::kStartingHealth);
        s->speed = 0;  // only the push moves them now
        s->rotationSpeed = 0;
    }
    kv::Vec2 upFrom = up->position().xy(), downFrom = down->position().xy();
    seconds(1);
    kv::Vec2 upMoved = up->position().xy() - upFrom, downMoved = down->position().xy() - downFrom;
    EXPECT_GT(upMoved.x * c.push.x + upMoved.y * c.push.y, 0.4f) << "upper piece along its own up";
    EXPECT_GT(-(downMoved.x * c.push.x + downMoved.y * c.push.y), 0.4f) << "lower piece along its own down";
    seconds(2);
    EXPECT_EQ(all(templates::SmallDebris).size(), 2u);
    EXPECT_EQ(spawned(templates::SmallDebris), 2) << "the big piece breaks once";
}

// The second row is the telling one: only with a turned piece do the push direction and the line
// between the pieces differ.
INSTANTIATE_TEST_SUITE_P(Turns, SplitTest,
                         ::testing::Values(SplitCase{"Upright", 0, {0, 1}}, SplitCase{"TurnedLeft", 90, {-1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ every way of dying

struct DeathCase {
    const char* name;
    const char* kind;
    // When set, `taps` is ignored and the touch alone must kill.
    const char* byTag;   // what touches it; none: taps until it dies
    int taps;
    const char* leaves;  // effect left at its place, or none
    double leftFor;      // seconds
    const char* sound;   // its own death sound, or none
    // Only the big piece broken by taps splits; a missile or beam destroys it whole.
    bool pieces;         // the two small pieces of a big one
};

class DebrisDeathTest : public DebrisTest, public ::testing::WithParamInterface<DeathCase> {};

// In the tutorial, where asteroid kills are not counted: these always are.
TEST_P(DebrisDeathTest, EachDeathLeavesItsOwnRemainsAndCounts) {
    const DeathCase& c = GetParam();
    enter(kTutorial);
    kv::Ref<kv::Object> o = still(c.kind).object().ref();
    if (c.byTag) touch(c.byTag);
    else taps(c.taps);
    ASSERT_FALSE(o);
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);
    EXPECT_EQ(game().crossSceneValues.score, 1);
    for (const char* sound : {"escombroExplosion", "diamondExplosion"})
        EXPECT_EQ(played(sound), c.sound && std::string(sound) == c.sound ? 1 : 0) << sound;
    for (const char* effect : {templates::DebrisMetal, templates::DebrisSplit, templates::DebrisExplosion,
                               templates::DiamondShards, templates::DiamondExplosion})
        EXPECT_EQ(shown(effect), c.leaves && std::string(effect) == c.leaves) << effect;
    EXPECT_EQ(shown(templates::ExplosionSound), c.byTag && std::string(c.byTag) == "Laser");
    EXPECT_EQ(all(templates::SmallDebris).size(), c.pieces ? 2u : 0u);
    if (!c.leaves) return;
    seconds(c.leftFor - 0.2);
    EXPECT_TRUE(shown(c.leaves));
    seconds(0.3);
    EXPECT_FALSE(shown(c.leaves));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DebrisDeathTest,
    ::testing::Values(
        DeathCase{"BigByTaps", templates::BigDebris, nullptr, 6, templates::DebrisSplit, 3, "escombroExplosion", true},
        DeathCase{"SmallByTaps", templates::SmallDebris, nullptr, 2, templates::DebrisMetal, 3, "escombroExplosion", false},
        // A missile's kill is heard and seen too: the death sound and the bits, but no split.
        DeathCase{"BigByMissile", templates::BigDebris, "Missile", 0, templates::DebrisSplit, 3, "escombroExplosion", false},
        DeathCase{"SmallByMissile", templates::SmallDebris, "Missile", 0, templates::DebrisMetal, 3, "escombroExplosion", false},
        DeathCase{"BigByBeam", templates::BigDebris, "Laser", 0, templates::DebrisExplosion, 2, nullptr, false},
        DeathCase{"DiamondByTaps", templates::Diamond, nullptr, 20, templates::DiamondShards, 3, "diamondExplosion", false},
        DeathCase{"DiamondByBeam", templates::Diamond, "Laser", 0, templates::DiamondExplosion, 2, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ missiles on a diamond

struct MissileCase {
    int missiles;
    // Zero means that the last missile itself must kill.
    int tapsAfter;  // taps that finish it
};

class DiamondMissileTest : public DebrisTest, public ::testing::WithParamInterface<MissileCase> {};

TEST_P(DiamondMissileTest, EachMissileTakesAHundredAndTheDeathIsByHealth) {
    const MissileCase& c = GetParam();
    enter(kEarthLevel2);
    DiamondScript& d = static_cast<DiamondScript&>(still(templates::Diamond));
    kv::Ref<kv::Object> o = d.object().ref();
    for (int i = 1; i <= c.missiles; ++i) {
        // A real missile, which seeks the diamond and is spent on it.
        kv::Ref<kv::Object> m = rt.spawn(templates::Missile, {0, -3, 2});
        for (int f = 0; f < 600 && m; ++f) frames(1);
        ASSERT_FALSE(m) << "missile " << i;
        if (i < 5) {
            ASSERT_TRUE(o) << "after missile " << i;
            EXPECT_EQ(d.health, DiamondScript::kStartingHealth - 100 * i);
        }
    }
    taps(c.tapsAfter - 1);
    if (c.tapsAfter > 0) {
        ASSERT_TRUE(o);
        EXPECT_EQ(played("diamondDamage"), c.tapsAfter - 1);
        tapAt(kAway.xy());
    }
    EXPECT_FALSE(o);
    EXPECT_EQ(played("diamondExplosion"), 1);
    EXPECT_TRUE(shown(templates::DiamondShards));
    EXPECT_FALSE(shown(templates::DiamondExplosion));
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);
}

INSTANTIATE_TEST_SUITE_P(Salvos, DiamondMissileTest, ::testing::Values(MissileCase{5, 0}, MissileCase{4, 4}),
                         [](const auto& info) { return "Missiles" + std::to_string(info.param.missiles); });

// ------------------------------------------------------------------ at the planet

struct PlanetCase {
    const char* kind;
    // Out of 100, so 80 is the diamond's hit of 20 and 100 means the planet was not hurt.
    int planetHealth;  // after it arrives
    bool stays;
};

class AtThePlanet : public DebrisTest, public ::testing::WithParamInterface<PlanetCase> {};

TEST_P(AtThePlanet, ADiamondHitsForTwentyDebrisRestsThereUntilDestroyed) {
    const PlanetCase& c = GetParam();
    DefendedPlanet& planet = enter(kEarthLevel2);
    kv::Ref<kv::Object> o = rt.spawn(c.kind, {0, 3, -0.5f});
    seconds(8);
    EXPECT_EQ(planet.health, c.planetHealth);
    EXPECT_EQ(played("eh"), c.stays ? 0 : 1);
    EXPECT_EQ(game().record.asteroidesDestruidos, 0);
    EXPECT_EQ(static_cast<bool>(o), c.stays);
    if (!c.stays) return;
    EXPECT_NEAR(o->position().x, 0, 1e-4);
    EXPECT_NEAR(o->position().y, 0, 1e-4);
    // Neither a shield nor a black hole over it takes it.
    rt.spawn(templates::Shield, {0, 0, -0.2f});
    rt.spawn(templates::BlackHole, {0, 0, -0.2f});
    seconds(4);
    ASSERT_TRUE(o);
    EXPECT_EQ(game().record.asteroidesDestruidos, 0);
    touch("Missile", {0, 0, -0.5f});
    EXPECT_FALSE(o);
    EXPECT_EQ(game().record.asteroidesDestruidos, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtThePlanet,
                         ::testing::Values(PlanetCase{templates::Diamond, 80, false},
                                           PlanetCase{templates::BigDebris, 100, true},
                                           PlanetCase{templates::SmallDebris, 100, true}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(DebrisTest, TheDiamondTurnsAboutItsVerticalAxisDebrisAboutTheScreens) {
    enter(kEarthLevel2);
    kv::Object* diamond = rt.spawn(templates::Diamond, {-2, 5, -0.5f}).get();
    kv::Object* debris = rt.spawn(templates::SmallDebris, {2, 5, -0.5f}).get();
    seconds(0.5);
    // The crystal stays upright and narrows as it turns; the wreckage turns in the screen's plane.
    EXPECT_NEAR(diamond->up().y, 1, 1e-4);
    EXPECT_LT(std::abs(diamond->right().x), 0.95f);
    EXPECT_NEAR(debris->up().z, 0, 1e-4);
    EXPECT_LT(debris->up().y, 0.999f);
}

// The diamond's meter: twenty segments, one gone a tap, four gone a missile,
// hidden until the first hit.
TEST_F(DebrisTest, TheDiamondsMeterShowsEveryHitItTakes) {
    enter(kEarthLevel2);
    DiamondScript& d = static_cast<DiamondScript&>(still(templates::Diamond));
    kv::Object* meterObject = d.object().findChild("Meter");
    ASSERT_NE(meterObject, nullptr);
    auto* meter = meterObject->get<HitMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->segments, 20);
    EXPECT_EQ(meter->segmentsLeft(), 20);
    taps(3);
    EXPECT_EQ(meter->segmentsLeft(), 17);
    kv::Ref<kv::Object> m = rt.spawn(templates::Missile, {0, -3, 2});
    for (int f = 0; f < 600 && m; ++f) frames(1);
    ASSERT_FALSE(m);
    EXPECT_EQ(meter->segmentsLeft(), 13);
    taps(12);
    EXPECT_EQ(meter->segmentsLeft(), 1);
}

// ------------------------------------------------------------------ boss 2's pull

class PullTest : public DebrisTest, public ::testing::WithParamInterface<const char*> {};

// One second from the zone's touch to the drop: the glide itself.
TEST_P(PullTest, TheZoneTakesItGlidesThereForASecondThenDrops) {
    enter(kEarthLevel2);
    kv::Object* o = rt.spawn(GetParam(), kAway).get();
    auto* a = o->get<Boss2Pullable>();
    frames(1);
    const kv::Vec3 centre{1.5f, 5.f, 0.f};
    toucher(tag::Boss2Pull, centre, 2.f);
    frames(2);
    EXPECT_TRUE(a->accelerated);
    seconds(0.25);
    kv::Vec2 partway = o->position().xy();
    EXPECT_GT(partway.x, 1.f) << "eases out: most of the way early";
    EXPECT_LT(partway.x, centre.x);
    seconds(0.6);
    EXPECT_NEAR(o->position().x, centre.x, 1e-3);
    EXPECT_NEAR(o->position().y, centre.y, 1e-3);
    EXPECT_FLOAT_EQ(o->position().z, kAway.z) << "keeps its depth";
    kv::Quat turn = o->rotation();
    seconds(0.05);  // no longer flies at the planet, nor spins
    EXPECT_NEAR(o->position().y, centre.y, 1e-3);
    EXPECT_EQ(o->rotation(), turn);
    seconds(0.5);  // half a second after the one-second mark
    EXPECT_NEAR(o->position().x, centre.x, 1e-3) << "straight down the screen";
    EXPECT_LT(o->position().y, centre.y - 0.5f);
    // It keeps its tap rules while it falls.
    float before = o->position().y;
    int health = a->health;
    tapAt(o->position().xy());
    EXPECT_EQ(a->health, health - HitConvention::kTapDamage);
    EXPECT_LT(o->position().y, before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PullTest,
                         ::testing::Values(templates::Diamond, templates::BigDebris, templates::SmallDebris),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
