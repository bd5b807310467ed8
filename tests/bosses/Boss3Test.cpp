/*
 * Fights the third boss, a block that tumbles by quarter turns and sends a sphere at the planet
 * after each one, and checks its damage, its end, its payment and its timing. From 8 s on the
 * fight repeats one cycle: a turn of a second, a sphere a second later, then a rest whose length
 * depends on the health. Cases either hurt the block through its hit part or write bossHealth(3)
 * directly to reach a band or the end, and the block acts on the new value in a later frame.
 * Sounds and scene loads are read from the recorded trace, the rest from live objects.
 */
#include <ostream>
#include "BossFixture.h"
#include "bosses/Boss3.h"
#include "bosses/Boss3Sphere.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "platform/core/Body.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/Boss1Templates.h"
#include "scenes/Boss3Templates.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatTemplates.h"
#include "scenes/BossScenes.h"

namespace {

class Boss3Test : public BossTest {
protected:
    static constexpr double kArrived = 8.1;  // the block stands at its firing position, its first turn begun

    Boss3Test() {
        CombatTemplates::registerAll(rt);
        ArsenalTemplates::registerAll(rt);
        Boss1Templates::registerAll(rt);  // the purple hit particles every boss shows
        Boss3Templates::registerAll(rt);
        BossScenes::registerScene(rt, 3);
        // The satellite's salvos would hit the block too: a salvo size it never fires.
        game().record.misiles = 4;
    }

    // Long fights: the planet outlasts any number of spheres.
    void enterFight(int level = 44) { enterBossLevel(scene::MarsBoss, level); }
    // Searches the scene afresh at each call. A case that needs the block after its end must keep
    // the pointer from before, since the object is inactive by then.
    Boss3* boss() const { return rt.findComponent<Boss3>(); }
    kv::Object& hitPart() const { return *rt.findByName(Boss3Templates::kHitPart); }
    DefendedPlanet* planet() const { return rt.findComponent<DefendedPlanet>(); }
    // Null while no sphere is in flight, which the cases use both to wait for a launch and to see
    // that a sphere has gone.
    kv::Object* sphere() const {
        Boss3Sphere* s = rt.findComponent<Boss3Sphere>();
        return s ? &s->object() : nullptr;
    }
    void touchBoss(const char* tag, double seconds = 2.5) { touch(tag, hitPart().position(), seconds); }
};

// ------------------------------------------------------------------ damage and the end

struct BringDown {
    // Either the word tap or the tag of the weapon that touches the block.
    const char* weapon;
    int hits;  // the hits that destroy it
};
void PrintTo(const BringDown& c, std::ostream* os) { *os << c.weapon; }

class Boss3BringDownTest : public Boss3Test, public ::testing::WithParamInterface<BringDown> {
protected:
    // A tap goes through the input path to the hit part; a weapon is a contact of a tenth of a
    // second.
    void hit() {
        if (std::string(GetParam().weapon) == "tap") rt.tapObject(hitPart());
        else touchBoss(GetParam().weapon, 0.1);
    }
};

TEST_P(Boss3BringDownTest, ItsHitsBreakTheBlockOnceAndThePiecesFlyOffAndFade) {
    enterFight();
    Boss3* b = boss();  // found while active; it stays, inactive, once down
    seconds(kArrived);
    for (int i = 0; i < GetParam().hits - 1; ++i) {
        hit();
        // A frame after each tenth hit lets the fight take in the contacts in small groups while
        // it keeps running.
        if (i % 10 == 9) frames(1);
    }
    // Lets the last contacts take effect before the health is read.
    frames(8);
    ASSERT_TRUE(bossAlive(3));
    // Full health divided by the number of hits is the cost of one: 700 / 700 = 1 for a tap, 700 /
    // 350 = 2 for a missile. One hit short of the end, the block therefore has 1 or 2 left and
    // must still be alive.
    ASSERT_EQ(bossHealth(3), Boss3::kFullHealth - (GetParam().hits - 1) * (Boss3::kFullHealth / GetParam().hits));
    hit();
    hit();  // a hit in the same frame as the last: the destruction still runs once
    frames(8);
    EXPECT_FALSE(bossAlive(3));
    EXPECT_EQ(played("boss3explosion"), 1u);
    EXPECT_FALSE(b->object().activeInHierarchy()) << "the boss object is deactivated, not removed";
    ASSERT_NE(b->canvasHealth.get(), nullptr);
    EXPECT_EQ(b->canvasHealth.get()->name, BossSceneKit::kBarTrack);
    EXPECT_FALSE(b->canvasHealth.get()->activeSelf()) << "the health bar is hidden";
    kv::Object* blast = rt.findByName(templates::Boss3Explosion);
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->position().z, Boss3::kExplosionZ);
    kv::Object* pieces = rt.findByName(Boss3Templates::kPieces);
    ASSERT_TRUE(pieces->activeInHierarchy());
    // The pieces have come to rest at their targets by now, while the fade that began at 2 s is
    // still running; it ends within the next 0.2 s.
    seconds(3);
    for (int i = 0; i < Boss3::kPieces; ++i) {
        kv::Object* piece = b->a[i].get();
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(kv::Vec3::distance(piece->position(), Boss3::kPieceTargets[i]), 0, 0.01f) << "piece " << i;
        EXPECT_LT(piece->alpha, 1.f) << "fading from 2 s on";
    }
    seconds(0.2);
    for (auto& piece : b->a) EXPECT_FLOAT_EQ(piece.get()->alpha, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Boss3BringDownTest,
                         ::testing::Values(BringDown{"tap", 700}, BringDown{"Missile", 350}));

struct HitCase {
    // The Enemy row costs nothing: a touch by something that is no weapon must leave the block
    // whole.
    const char* tag;
    int cost;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.tag; }

class Boss3HitTest : public Boss3Test, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Boss3HitTest, OneContactCosts) {
    enterFight();
    seconds(kArrived);
    touchBoss(GetParam().tag);
    // Outlasts the 2.5 s contact, so the difference read next is the whole cost of one contact,
    // including damage spread over time.
    seconds(4);
    EXPECT_EQ(Boss3::kFullHealth - bossHealth(3), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Boss3HitTest,
                         ::testing::Values(HitCase{"Missile", 2}, HitCase{"Laser", 24}, HitCase{"AgujeroExterno", 24},
                                           HitCase{"Enemy", 0}));

TEST_F(Boss3Test, TheBeamsPurpleParticlesDrawInFrontOfTheBlock) {
    enterFight();
    seconds(kArrived);
    game().combat.hexaCannonImpactPoint = {0.3f, 4.1f, 0};
    touchBoss("Laser");
    frames(2);
    kv::Object* hit = rt.findByName(templates::BossHitParticles);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->position().x, 0.3f);
    EXPECT_FLOAT_EQ(hit->position().z, -8.f);
}

using Payment = BossPayment;

class Boss3PaymentTest : public Boss3Test, public ::testing::WithParamInterface<Payment> {};

TEST_P(Boss3PaymentTest, TheLevelEndPaysOnceAndShowsTheWonScreenSixSecondsLater) {
    const Payment& p = GetParam();
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    enterFight(p.levelBefore);
    seconds(kArrived);
    // Ends the fight without a weapon; the block finds its health gone in the next frame and runs
    // its destruction from there.
    bossHealth(3) = 0;
    frames(1);
    double downAt = now();
    seconds(7);
    EXPECT_EQ(game().record.level, p.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, p.platinum);
    EXPECT_EQ(game().record.hexa - hexaBefore, p.hexa);
    // The sums kept across scenes must match what was added to the record, so both are compared
    // with the same row.
    EXPECT_EQ(game().crossSceneValues.PLGanado, p.platinum);
    EXPECT_EQ(game().crossSceneValues.HXGanado, p.hexa);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.1);
}

// The last row is a player far past this boss: progress must stay at 60 and not fall back to 45.
INSTANTIATE_TEST_SUITE_P(Clears, Boss3PaymentTest,
                         ::testing::Values(Payment{44, 45, 4000, 2}, Payment{45, 45, 500, 0}, Payment{60, 60, 500, 0}));

TEST_F(Boss3Test, ABlockBeatenAfterThePlanetFellPaysNothing) {
    int platinoBefore = game().record.platino;
    enterFight();
    planet()->health = 0;
    // The planet's fall has to be registered before the block dies, as the order of the two
    // decides whether the level end pays.
    frames(1);
    ASSERT_TRUE(game().combat.isEarthDestroyed);
    bossHealth(3) = 0;
    seconds(8);
    EXPECT_FALSE(bossAlive(3));
    EXPECT_EQ(game().record.platino, platinoBefore);
    EXPECT_EQ(game().record.level, 44);
    // A negative time means that the scene was never loaded.
    EXPECT_LT(sceneLoadAt(scene::LevelWon), 0);
}

TEST_F(Boss3Test, ASecondFightInTheSameProcessStartsAtFullHealthAndAlive) {
    enterFight();
    seconds(1);
    bossHealth(3) = 0;
    seconds(1);
    ASSERT_FALSE(bossAlive(3));
    bossHealth(3) = -7;  // a beam tick after the death
    enterFight();
    EXPECT_TRUE(bossAlive(3));
    EXPECT_EQ(bossHealth(3), Boss3::kFullHealth);
    // Also passes the moment, 6 s after the first death, when the earlier fight would have moved
    // on to the won screen, so nothing left from it may disturb the new one.
    seconds(7);
    EXPECT_TRUE(bossAlive(3));
    EXPECT_TRUE(boss()->object().activeInHierarchy());
}

// ------------------------------------------------------------------ the tumble and the spheres

TEST_F(Boss3Test, AQuarterTurnAboutAWorldAxisTakesASecond) {
    enterFight();
    kv::Object* mesh = boss()->boss3Mesh.get();
    ASSERT_NE(mesh, nullptr);
    // Stops just before the turn that starts at 8 s, so the pose read next is the one the turn
    // starts from. The two steps after it end at 9.1 s, when the turn is complete.
    seconds(7.9);
    kv::Quat before = mesh->rotation();
    seconds(0.1);
    seconds(1.1);
    // The first turn is about the world's x axis: -90 degrees applied on the left.
    kv::Quat expected = kv::Quat::axisAngle({1, 0, 0}, -90) * before;
    // Its three components all differ, so a turn about another axis or the other way round would
    // put it elsewhere. Comparing rotated points also avoids a false alarm when two quaternions of
    // opposite sign stand for the same rotation.
    kv::Vec3 probe{0.3f, 0.5f, 0.8f};
    EXPECT_NEAR(kv::Vec3::distance(mesh->rotation().rotate(probe), expected.rotate(probe)), 0, 1e-3f);
    EXPECT_EQ(played("rotacion"), 1u);
}

// One run of six quarter turns about the world's x, z, y, x, z and y axes: at
// full health each turn takes a second, the sphere leaves a second later and
// the boss rests 3 s, so turn k starts 8 + 5 k seconds in.
TEST_F(Boss3Test, ARunTurnsAboutXZYXZYInThatOrder) {
    enterFight();
    kv::Object* mesh = boss()->boss3Mesh.get();
    ASSERT_NE(mesh, nullptr);
    const kv::Vec3 axes[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    const kv::Vec3 probe{0.3f, 0.5f, 0.8f};
    // Seconds of the fight already played, which lets each round step to an absolute moment.
    double at = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("turn " + std::to_string(k + 1));
        boss()->health = boss()->maxHealth;  // keeps the full-health rest between turns
        const double start = 8 + 5.0 * k;
        // Stops 0.1 s before turn k + 1, and the later step ends 0.2 s after it. For k = 1 the
        // turn starts at 13 s: from 9.2 the fight runs 3.7 s to 12.9, then 1.3 s to 14.2.
        seconds(start - 0.1 - at);
        kv::Quat before = mesh->rotation();
        seconds(1.3);
        at = start + 1.2;
        // The axis stays the world's however the block has tumbled so far, because the new turn
        // multiplies from the left.
        kv::Quat expected = kv::Quat::axisAngle(axes[k], -90) * before;
        EXPECT_NEAR(kv::Vec3::distance(mesh->rotation().rotate(probe), expected.rotate(probe)), 0, 1e-3f);
    }
}

TEST_F(Boss3Test, TheFirstSphereLeavesTenSecondsInGrowsForPointEightAndIsPushedAtPointNine) {
    enterFight();
    ASSERT_TRUE(runUntil([&] { return sphere() != nullptr; }, 12));
    const double born = now() - kFrame;  // made by the routine at the end of the last frame
    EXPECT_NEAR(born, 10.0, 0.05);
    kv::Object* s = sphere();
    kv::Vec3 at = s->position();
    EXPECT_FLOAT_EQ(at.y, boss()->object().position().y);
    // The sphere is looked at 0.5, 0.8 and 0.95 s after its launch: still growing, full size but
    // at rest, and on its way down.
    seconds(0.5);
    EXPECT_LT(s->localScale().x, 0.99f);
    seconds(0.3);
    EXPECT_NEAR(s->localScale().x, 1.f, 1e-4f) << "full size at 0.8 s";
    EXPECT_EQ(s->position(), at) << "not yet pushed";
    seconds(0.15);
    EXPECT_LT(s->position().y, at.y) << "pushed down at 0.9 s";
    EXPECT_NEAR(s->position().x, at.x, 1e-4f);
    // Read while the sphere is still in the air, so the difference is the cost of this one alone.
    int health = planet()->health;
    ASSERT_TRUE(runUntil([&] { return sphere() == nullptr; }, 5));
    EXPECT_EQ(planet()->health, health - 10) << "a sphere that reaches the planet costs it 10";
}

struct RestCase {
    // Written just before the launch. The values lie on the limits: 501 still rests 3 s, while
    // 500, 250 and 100 already belong to the shorter rest below them.
    int health;
    double rest;
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << "health " << c.health; }

class Boss3RestTest : public Boss3Test, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Boss3RestTest, ThePauseAfterASphereIsReadWhenItBegins) {
    enterFight();
    // Falls between the end of the first turn at 9 s and the sphere at 10 s, so the new health is
    // in place before the rest reads it.
    seconds(9.5);
    bossHealth(3) = GetParam().health;
    ASSERT_TRUE(runUntil([&] { return sphere() != nullptr; }, 2));
    const double launched = now() - kFrame;
    // Lets the rest begin with the row's health before that health is changed.
    frames(3);
    bossHealth(3) = 1;  // the wait under way keeps its length
    // Drops the sound of the first turn, so the next one heard marks the end of the rest.
    kv::Trace::get().clear();
    ASSERT_TRUE(runUntil([&] { return played("rotacion") > 0; }, 5));
    EXPECT_NEAR(now() - kFrame - launched, GetParam().rest, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Bands, Boss3RestTest,
                         ::testing::Values(RestCase{501, 3}, RestCase{500, 2.5}, RestCase{250, 2}, RestCase{100, 1}));

TEST_F(Boss3Test, TapsAndMissilesLeaveASphereAndTheBeamAlwaysBreaksItForOneKill) {
    enterFight();
    // Below y 3 the sphere has finished growing and has been pushed clear of the block, so later
    // contacts belong to it alone.
    ASSERT_TRUE(runUntil([&] { return sphere() && sphere()->position().y < 3; }, 13));
    kv::Object* s = sphere();
    s->body().setVelocity({});  // held clear of the block and the planet
    const int killsBefore = game().record.asteroidesDestruidos, scoreBefore = game().crossSceneValues.score;
    const int knocks = played("boss3pum");
    rt.tapObject(*s);
    EXPECT_EQ(played("boss3pum"), knocks + 1) << "a tap it shrugs off is still heard";
    EXPECT_NE(rt.findByName(templates::TapSpark), nullptr) << "and seen";
    touch(tag::Missile, s->position(), 0.1);
    // Frames between the two missiles make them separate contacts, which shows that a second one
    // does not break the sphere either.
    frames(3);
    touch(tag::Missile, s->position(), 0.1);
    frames(3);
    ASSERT_EQ(sphere(), s) << "taps and missiles leave it";
    EXPECT_EQ(game().record.asteroidesDestruidos, killsBefore);
    touch(tag::Beam, s->position(), 0.5);
    frames(3);
    EXPECT_EQ(sphere(), nullptr);
    EXPECT_EQ(game().record.asteroidesDestruidos, killsBefore + 1);
    EXPECT_EQ(game().crossSceneValues.score, scoreBefore + 1);
    EXPECT_NE(rt.findByName(templates::Boss3SphereBurst), nullptr);
    EXPECT_EQ(bossHealth(3), Boss3::kFullHealth) << "the contacts were the sphere's, not the block's";
}

}  // namespace
