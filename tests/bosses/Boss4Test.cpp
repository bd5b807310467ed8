/*
 * Tests the fourth boss, a battery of cannons, together with the EMP charge it sends at the
 * planet. Each attack pattern has four steps of laser shots and ends with an EMP; the health at
 * its start selects the muzzles, the light and the pauses. Shots are judged from the trace, where
 * each spawn leaves its time and x, so a shot still counts after it has hit something. The charge
 * is then tried on its own, without the boss, and in two groups of levels that launch it too. The
 * last cases check that the battery bursts once and pays by the player's progress.
 */
#include <algorithm>
#include <ostream>
#include "BossFixture.h"
#include "bosses/Boss4.h"
#include "bosses/Boss4EMP.h"
#include "bosses/BossHealthColour.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss4Templates.h"
#include "scenes/BossScenes.h"
#include "scenes/SceneCatalogue.h"

namespace {

class Boss4Test : public BossTest {
protected:
    static constexpr double kAttackAt = 9;  // the first pattern, from the boss's start

    // Registers all templates and scenes and not just this fight's, because the charge cases also
    // run in the Kepler and Gliese levels.
    Boss4Test() {
        registerTemplates(rt);
        registerScenes(rt);
        // The result scenes as the fixture's stand-ins again.
        rt.registerScene(scene::LevelWon, "Level won", [](kv::Runtime&) {});
        rt.registerScene(scene::LevelFailed, "Level failed", [](kv::Runtime&) {});
        // The satellite's salvos would hit the battery too: a salvo size it never fires.
        game().record.misiles = 4;
    }

    // The fight from progress `level`; `began` is when the boss started.
    void enterFight(int level = 59) {
        // Taken before the load, so that times measured from it include the arrival.
        began = now();
        enterBossLevel(scene::CallistoBoss, level);
    }
    Boss4* boss() const { return rt.findComponent<Boss4>(); }
    // Needs a battery that is still in the fight: once it is down, boss() finds nothing and this
    // would follow a null pointer.
    kv::Object& hitArea(int i) const { return *boss()->colliders[i].get(); }
    DefendedPlanet* planet() const { return rt.findComponent<DefendedPlanet>(); }
    Boss4EMP* charge() const { return rt.findComponent<Boss4EMP>(); }
    // Null when the scene has no such button on show or the object carries no Button.
    kv::Button* redButton() const {
        kv::Object* o = rt.findByName(ArsenalPanel::kShieldButton);
        return o ? o->get<kv::Button>() : nullptr;
    }
    kv::Object* notice() const { return boss()->shieldsDisabledCanvas.get(); }

    struct Shot {
        double t;
        float x;
    };
    // Collects the spawns with this tag since the trace was last cleared, in the order they were
    // recorded. An event without an x is given 0.
    std::vector<Shot> spawnsOf(const char* tag) const {
        std::vector<Shot> out;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("tag") == tag) out.push_back({e.t, e.fields.value("x", 0.f)});
        return out;
    }

    double began = 0;
};

// ------------------------------------------------------------------ the patterns

struct BandCase {
    int health;
    Boss4::Phase phase;
    kv::Color light;
    // Seconds from one step to the next, and also from the fourth step to the EMP.
    double pause;
    std::vector<std::vector<int>> steps;  // the muzzles of each step, 1-5
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << "health " << c.health; }

// Green sweeps across the muzzles from 1 to 5 and yellow goes back the other way; orange
// alternates the inner and outer pairs, and red fires all four in each step. Muzzle 3 is in none
// of them, since the EMP leaves from the centre.
const std::vector<std::vector<int>> kGreenSteps = {{1}, {2}, {4}, {5}};
const std::vector<std::vector<int>> kYellowSteps = {{5}, {4}, {2}, {1}};
const std::vector<std::vector<int>> kOrangeSteps = {{2, 4}, {1, 5}, {2, 4}, {1, 5}};
const std::vector<std::vector<int>> kRedSteps = {{1, 2, 4, 5}, {1, 2, 4, 5}, {1, 2, 4, 5}, {1, 2, 4, 5}};

class Boss4BandTest : public Boss4Test, public ::testing::WithParamInterface<BandCase> {};

TEST_P(Boss4BandTest, APatternIsChosenFromTheHealthWhenItBeginsAndEndsWithAnEmp) {
    const BandCase& c = GetParam();
    enterFight();
    // Half a second before the first pattern, so the health written next is the one its phase is
    // chosen from.
    seconds(kAttackAt - 0.5);
    bossHealth(4) = c.health;
    ASSERT_TRUE(runUntil([&] { return !spawnsOf(tag::SmallLaser).empty(); }, 1));
    EXPECT_NEAR(spawnsOf(tag::SmallLaser).front().t - began, kAttackAt, 0.05);
    bossHealth(4) = 1;  // the pattern under way keeps its phase
    // Passes the four steps and the EMP but stays inside the 3 s rest, so that no shot of a second
    // pattern gets into the list.
    seconds(4 * c.pause + 0.1);

    EXPECT_EQ(boss()->phase(), c.phase);
    kv::ShapeRenderer* light = boss()->bossLight.get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color, c.light);
    EXPECT_TRUE(boss()->lightObject.get()->activeSelf());

    std::vector<Shot> shots = spawnsOf(tag::SmallLaser);
    const double t0 = shots.front().t;
    // Runs on through all the steps, so each shot is matched once. One fired between two steps
    // falls into the later step's group and fails that group's time check.
    std::size_t next = 0;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1));
        std::vector<float> xs, expected;
        for (; next < shots.size() && shots[next].t < t0 + k * c.pause + 0.01; ++next) {
            EXPECT_NEAR(shots[next].t, t0 + k * c.pause, 0.02);
            xs.push_back(shots[next].x);
        }
        // The rows count muzzles from 1, the array from 0.
        for (int m : c.steps[k]) expected.push_back(boss()->b[m - 1].get()->position().x);
        // Shots of one step leave together and may be recorded in any order, so both lists are
        // sorted before they are compared.
        std::sort(xs.begin(), xs.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(xs.size(), expected.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 0.01f);
    }
    EXPECT_EQ(next, shots.size()) << "no shot after the fourth step";
    std::vector<Shot> emps = spawnsOf(tag::Emp);
    ASSERT_EQ(emps.size(), 1u);
    EXPECT_NEAR(emps[0].t, t0 + 4 * c.pause, 0.02);
    EXPECT_NEAR(emps[0].x, 0, 0.01f) << "from the centre cannon";
}

// The rows test both sides of each limit. A value on the limit keeps the higher phase: 450 is
// still green and 449 yellow, and the same holds at 300 and 150.
INSTANTIATE_TEST_SUITE_P(
    Bands, Boss4BandTest,
    ::testing::Values(BandCase{600, Boss4::Phase::Green, BossHealthColour::kGreen, 0.5, kGreenSteps},
                      BandCase{450, Boss4::Phase::Green, BossHealthColour::kGreen, 0.5, kGreenSteps},
                      BandCase{449, Boss4::Phase::Yellow, BossHealthColour::kYellow, 0.5, kYellowSteps},
                      BandCase{300, Boss4::Phase::Yellow, BossHealthColour::kYellow, 0.5, kYellowSteps},
                      BandCase{299, Boss4::Phase::Orange, BossHealthColour::kOrange, 0.7, kOrangeSteps},
                      BandCase{150, Boss4::Phase::Orange, BossHealthColour::kOrange, 0.7, kOrangeSteps},
                      BandCase{149, Boss4::Phase::Red, BossHealthColour::kRed, 1.0, kRedSteps}));

TEST_F(Boss4Test, PatternsFollowOneAnotherAfterThreeSecondsAndTheirShotsReachThePlanet) {
    enterFight();
    seconds(kAttackAt + 5 + 0.1);
    // Green: shots at 0, 0.5, 1, 1.5 s, the EMP at 2 s, then 3 s of rest.
    std::vector<Shot> shots = spawnsOf(tag::SmallLaser);
    ASSERT_EQ(shots.size(), 5u) << "the second pattern's first shot";
    EXPECT_NEAR(shots[4].t - shots[0].t, 5.0, 0.02);
    // Read right after the second pattern's first shot, which is still on its way; the next 1.2 s
    // give it time to land.
    const int health = planet()->health;
    seconds(1.2);
    EXPECT_LT(planet()->health, health) << "the leaning barrels aim at the planet";
    // The loss must be a whole number of laser hits; a remainder would mean that something else
    // had hurt the planet.
    EXPECT_EQ((health - planet()->health) % DefendedPlanet::kSmallLaserDamage, 0);
}

TEST_F(Boss4Test, AShotKicksItsCannonUpAndBackInPointEightSeconds) {
    enterFight();
    ASSERT_TRUE(runUntil([&] { return !spawnsOf(tag::SmallLaser).empty(); }, kAttackAt + 1));
    kv::Object* c1 = boss()->c[0].get();
    kv::Object* c2 = boss()->c[1].get();
    // Half of the 0.8 s kick, when the first cannon stands at its highest and the second, due at
    // 0.5 s, has not moved yet.
    seconds(0.4);
    EXPECT_NEAR(c1->position().y, Boss4::kRecoil[0].y, 0.03f);
    EXPECT_NEAR(c2->position().y, Boss4::kRest[1].y, 0.03f) << "the second cannon fires at 0.5 s";
    // Brings the time since the shot to 0.82 s, just after the cannon has come back to rest.
    seconds(0.42);
    EXPECT_NEAR(c1->position().y, Boss4::kRest[0].y, 0.01f);
    EXPECT_NEAR(c1->position().x, Boss4::kRest[0].x, 1e-4f);
}

// ------------------------------------------------------------------ damage

struct HitCase {
    const char* weapon;
    float x;  // where it touches the battery
    int cost;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.weapon << " at x " << c.x; }

class Boss4HitTest : public Boss4Test, public ::testing::WithParamInterface<HitCase> {
protected:
    // Contacts take their height and depth from the middle hit area and their x from the row, so a
    // row can aim at another area or across two.
    void hit() {
        const HitCase& c = GetParam();
        if (std::string(c.weapon) == "tap") rt.tapObject(hitArea(1));
        else touch(c.weapon, {c.x, hitArea(1).position().y, hitArea(1).position().z}, 0.1);
    }
};

TEST_P(Boss4HitTest, NothingHurtsItBeforeTheAttackThenAContactCosts) {
    enterFight();
    // The first hit comes at 8 s and lasts 0.1 s, so it is over before the areas come on with the
    // attack at 9 s and cannot count late.
    seconds(kAttackAt - 1);
    hit();
    seconds(0.5);
    EXPECT_EQ(bossHealth(4), Boss4::kFullHealth) << "the hit areas are off during the arrival";
    // Now 9.5 s in, with the attack begun, so the same hit must count.
    seconds(1);
    hit();
    // Time for a beam or any other lasting damage to run its course before the cost is read.
    seconds(4);
    EXPECT_EQ(Boss4::kFullHealth - bossHealth(4), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Boss4HitTest,
                         ::testing::Values(HitCase{"tap", 0, 1}, HitCase{"Missile", 0, 2}, HitCase{"Laser", 0, 24},
                                           HitCase{"AgujeroExterno", -2, 24},
                                           // Across the middle and right hit areas: one beam still costs 24.
                                           HitCase{"Laser", 1.0f, 24}));

// ------------------------------------------------------------------ the EMP at the planet

class Boss4EmpStrikeTest : public Boss4Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Boss4EmpStrikeTest, AnEmpKnocksOutTheShieldsForFiveSecondsAndTheNoticeShows) {
    const bool shieldUp = GetParam();
    enterFight();
    // Puts off the next pattern for a minute, so no second EMP can lock the shields again during
    // the checks.
    boss()->globalWait = 60;  // one charge only
    // Comes to 10.4 s, between the shot at 10 s and the EMP at 11 s: the shield is already up when
    // the charge is launched.
    seconds(kAttackAt + 1.4);
    if (shieldUp) {
        pressUi(ArsenalPanel::kShieldButton);
        ASSERT_NE(rt.findWithTag(tag::Shield), nullptr);
    }
    ASSERT_TRUE(runUntil([&] { return charge() != nullptr; }, 1));
    kv::Ref<kv::Object> emp = charge()->object().ref();
    int health = 0;
    std::size_t struck = 0;
    // Notes the planet's health and the count of strike sounds in each frame while the charge
    // still exists. The last values kept are those from just before the strike, so lasers that
    // landed earlier are not blamed on the EMP.
    ASSERT_TRUE(runUntil([&] {
        if (emp.get()) {
            health = planet()->health;
            struck = played("sh");
        }
        return emp.get() == nullptr;
    }, 4));
    const double hit = now();
    EXPECT_EQ(planet()->health, health) << "the planet takes no damage from an EMP";
    EXPECT_FALSE(game().crossSceneValues.escudosHabilitados);
    EXPECT_NEAR(game().crossSceneValues.shieldTimer, 5, 0.05);
    EXPECT_EQ(rt.findWithTag(tag::Shield), nullptr);
    EXPECT_EQ(played("sh"), struck) << "no strike sound for an EMP";
    seconds(0.2);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->activeSelf());
    EXPECT_FALSE(redButton()->isInteractable());

    pressUi(ArsenalPanel::kShieldButton);
    EXPECT_EQ(rt.findWithTag(tag::Shield), nullptr) << "the red button is locked";
    // Counts from the strike and not from the last step: 4.6 s is still inside the 5 s lock, and
    // the 5.2 s below is just past it.
    seconds(4.6 - (now() - hit));
    EXPECT_FALSE(redButton()->isInteractable());
    EXPECT_TRUE(notice()->activeSelf());
    seconds(5.2 - (now() - hit));
    EXPECT_TRUE(redButton()->isInteractable());
    EXPECT_TRUE(game().crossSceneValues.escudosHabilitados);
    EXPECT_FALSE(notice()->activeSelf()) << "shown 5 s, and the shields are back";
    // Leaves room for an end-of-time sound from the raised shield, should one still be pending.
    seconds(3);
    EXPECT_EQ(played("sd"), 0u) << "a shield an EMP broke has no end-of-time sound";
}

INSTANTIATE_TEST_SUITE_P(Shield, Boss4EmpStrikeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Raised" : "Down"; });

// ------------------------------------------------------------------ the charge itself

struct ChargeCase {
    // A number after tap gives how many taps: tap10 means ten.
    const char* what;  // "tapN", or the tag that touches it
    bool destroyed;
    int health;        // left, if it stands
    int kills;
};
void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.what; }

class Boss4ChargeFixture : public Boss4Test {
protected:
    // Sets one charge in the given scene without the battery. The scene number matters, because
    // the launch force depends on it; the two frames let the charge start up and receive its push.
    kv::Ref<kv::Object> launch(int build, kv::Vec3 at, float turnDeg = 0) {
        enterScene(build, [](kv::Runtime&) {});
        kv::Trace::get().clear();
        kv::Ref<kv::Object> emp = rt.spawn(templates::Boss4EMP, at, kv::Quat::zRotation(turnDeg));
        frames(2);
        return emp;
    }
};

class Boss4ChargeTest : public Boss4ChargeFixture, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(Boss4ChargeTest, TenTapsOrTheBeamDestroyItAMissileVanishesInIt) {
    const ChargeCase& c = GetParam();
    kv::Ref<kv::Object> emp = launch(scene::KeplerLevels, {0, 3, 0});
    const int killsBefore = game().record.asteroidesDestruidos;
    kv::Ref<kv::Object> weapon;
    std::string what = c.what;
    // Looks for the word at the very start of the text; the rest of it is then read as the number,
    // so tap9 gives 9.
    if (what.rfind("tap", 0) == 0) {
        for (int i = 0; i < std::stoi(what.substr(3)); ++i) rt.tapObject(*emp.get());
    } else {
        weapon = touch(what, emp.get()->position(), 1).ref();
    }
    frames(3);
    // The reference turns null once the charge is removed, so it is followed below only in the
    // rows where the charge survives.
    EXPECT_EQ(emp.get() == nullptr, c.destroyed);
    if (!c.destroyed) EXPECT_EQ(emp.get()->get<Boss4EMP>()->empHealth, c.health);
    else EXPECT_NE(rt.findByName(templates::Boss4EMPExplosion), nullptr);
    EXPECT_EQ(game().record.asteroidesDestruidos - killsBefore, c.kills);
    if (what == tag::Missile) {
        EXPECT_EQ(weapon.get(), nullptr) << "the charge absorbs the missile";
    }
    if (what == tag::Beam) {
        EXPECT_NE(weapon.get(), nullptr);
    }
}

// Nine taps leave 25 health and the tenth takes it. Breaking the charge by taps adds no kill to
// the record, while the beam adds one.
INSTANTIATE_TEST_SUITE_P(Hits, Boss4ChargeTest,
                         ::testing::Values(ChargeCase{"tap9", false, 25, 0}, ChargeCase{"tap10", true, 0, 0},
                                           ChargeCase{"Missile", false, Boss4EMP::kFullHealth, 0},
                                           ChargeCase{"Laser", true, 0, 1}));

// A real missile crossing a charge is swallowed, and blows up on it as on anything it hits.
TEST_F(Boss4ChargeFixture, AMissileSwallowedByAChargeBlowsUpOnIt) {
    kv::Ref<kv::Object> emp = launch(scene::KeplerLevels, {0, 3, 0});
    kv::Ref<kv::Object> missile = rt.spawn(templates::Missile, emp.get()->position());
    frames(3);
    EXPECT_FALSE(missile);
    ASSERT_TRUE(emp);
    EXPECT_EQ(emp.get()->get<Boss4EMP>()->empHealth, Boss4EMP::kFullHealth);
    EXPECT_NE(rt.findByName(templates::MissileExplosion), nullptr);
    EXPECT_NE(rt.findByName(templates::MissileExplosionSound), nullptr);
}

struct DriftCase {
    int scene;
    float force;
};
void PrintTo(const DriftCase& c, std::ostream* os) { *os << "scene " << c.scene; }

class Boss4DriftTest : public Boss4ChargeFixture, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(Boss4DriftTest, TheLaunchForceComesFromTheSceneAndAChargeThatLeavesTheScreenIsRemoved) {
    const DriftCase& d = GetParam();
    // Turned to the lower right: it drifts along its own down, spinning.
    kv::Ref<kv::Object> emp = launch(d.scene, {0, -6, 0}, 30);
    Boss4EMP* e = emp.get()->get<Boss4EMP>();
    EXPECT_FLOAT_EQ(e->chargeLaunchForce, d.force);
    kv::Vec3 from = emp.get()->position();
    seconds(1);
    kv::Vec2 moved = emp.get()->position().xy() - from.xy();
    // The force acts for one 0.02 s physics step, which gives a speed of force * 0.02 / mass. Over
    // the one second that has passed, that is also the distance covered.
    const float speed = d.force * 0.02f / Boss4Templates::kEmpMass;
    EXPECT_NEAR(moved.length(), speed, 0.05f);
    // Turned by 30 degrees, the charge's own down points to (0.5, -0.87): to the right and
    // downwards.
    EXPECT_GT(moved.x, 0);
    EXPECT_LT(moved.y, 0);
    // It spins 25 degrees a second, so after one second it stands near 30 + 25 = 55. The tolerance
    // covers the frames played before the measurement.
    EXPECT_NEAR(emp.get()->rotation().zDegrees(), 30 + 25 * 1.0, 1.5);
    ASSERT_TRUE(runUntil([&] { return emp.get() == nullptr; }, 10)) << "removed off the screen";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Boss4DriftTest,
                         ::testing::Values(DriftCase{scene::CallistoBoss, Boss4EMP::kBossLevelForce},
                                           DriftCase{scene::GlieseLevels, Boss4EMP::kLevelForce}));

// ------------------------------------------------------------------ the EMP spawner in its levels

struct EmpLevelCase {
    int scene;
    // Points to the field that selects the level in this scene, so one test body serves both
    // groups of levels.
    int CrossSceneState::*selection;
    double firstAt;
};
void PrintTo(const EmpLevelCase& c, std::ostream* os) { *os << "scene " << c.scene; }

class EmpLevelTest : public Boss4Test, public ::testing::WithParamInterface<EmpLevelCase> {};

TEST_P(EmpLevelTest, LevelOneLaunchesItsFirstChargeAtThePlanet) {
    const EmpLevelCase& c = GetParam();
    // Must be set before the scene loads, so that it starts as its level one.
    game().crossSceneValues.*c.selection = 1;
    began = now();
    enterBossLevel(c.scene, 80);
    ASSERT_TRUE(runUntil([&] { return charge() != nullptr; }, c.firstAt + 1)) << "loaded " << rt.activeScene();
    EXPECT_NEAR(spawnsOf(tag::Emp).front().t - began, c.firstAt, 0.05);
    kv::Object& emp = charge()->object();
    // Gives the launch push time to show up as a velocity.
    frames(3);
    kv::Vec2 velocity = emp.body().velocity();
    // The planet stands at the origin, so the charge's negated position points at it. A dot
    // product above 0.99 allows about 8 degrees of error.
    kv::Vec2 toPlanet = -emp.position().xy();
    EXPECT_GT(kv::Vec2::dot(velocity.normalized(), toPlanet.normalized()), 0.99f) << "aimed at the planet";
}

INSTANTIATE_TEST_SUITE_P(Levels, EmpLevelTest,
                         ::testing::Values(EmpLevelCase{scene::KeplerLevels, &CrossSceneState::kepler186fLevelSelected, 40},
                                           EmpLevelCase{scene::GlieseLevels, &CrossSceneState::gliese581dLevelSelected, 120}));

// ------------------------------------------------------------------ the end

using Payment = BossPayment;

class Boss4PaymentTest : public Boss4Test, public ::testing::WithParamInterface<Payment> {};

TEST_P(Boss4PaymentTest, TheBatteryBurstsOnceAndPaysItsLevelEnd) {
    const Payment& p = GetParam();
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    enterFight(p.levelBefore);
    // The first shot left at 9 s and the second is due at 9.5, so a battery that stops when it
    // dies has fired exactly one, as checked further down.
    seconds(kAttackAt + 0.25);
    // Kept from before the death, because the battery's object is inactive afterwards and a new
    // search would not serve.
    Boss4* b = boss();
    bossHealth(4) = 0;
    rt.tapObject(hitArea(0));  // a tap in the same frame as the death: the burst still runs once
    frames(1);
    const double downAt = now();
    EXPECT_FALSE(bossAlive(4));
    EXPECT_FALSE(b->object().activeInHierarchy());
    EXPECT_NE(rt.findByName(templates::Boss4Explosion), nullptr);
    EXPECT_NE(rt.findByName(templates::Boss4Pieces), nullptr);
    // Goes past the 6 s until the won screen, so the payment, a repeated burst or a late shot
    // would all have shown by now.
    seconds(7);
    EXPECT_EQ(played("boss3explosion"), 1u);
    EXPECT_EQ(spawnsOf(tag::SmallLaser).size(), 1u) << "the battery fires no more";
    EXPECT_EQ(game().record.level, p.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, p.platinum);
    EXPECT_EQ(game().record.hexa - hexaBefore, p.hexa);
    EXPECT_EQ(game().crossSceneValues.PLGanado, p.platinum);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.1);
}

// A first clear raises progress to 60 and pays both currencies; a repeat pays 500 platinum, no
// hexa, and leaves progress alone.
INSTANTIATE_TEST_SUITE_P(Clears, Boss4PaymentTest,
                         ::testing::Values(Payment{59, 60, 5000, 2}, Payment{60, 60, 500, 0}));

TEST_F(Boss4Test, ABatteryBeatenAfterThePlanetFellPaysNothing) {
    int platinoBefore = game().record.platino;
    enterFight();
    planet()->health = 0;
    // One frame lets the fall of the planet register before the battery's health goes to zero; the
    // battery still dies then, but the level end has nothing to pay.
    frames(1);
    ASSERT_TRUE(game().combat.isEarthDestroyed);
    bossHealth(4) = 0;
    seconds(8);
    EXPECT_FALSE(bossAlive(4));
    EXPECT_EQ(game().record.platino, platinoBefore);
    EXPECT_EQ(game().record.level, 59);
    EXPECT_LT(sceneLoadAt(scene::LevelWon), 0);
}

}  // namespace
