/*
 * Plays boss 6's level in simulated time and checks its 28-second attack cycle, its damage and
 * colours, its break-up and its payment, then the closing page on the won screen. Most fight tests
 * step to a moment counted from the level's load, set the health by hand, let a frame pass and
 * read the boss's objects or the spawn log. The two halves meet in the finaleDue flag: a first
 * clear raises it, and the won screen shows the page and lowers it. The fight tests replace the
 * result scenes with empty ones, while the finale tests load the full won screen.
 */
#include <ostream>
#include "BossFixture.h"
#include "bosses/Boss6.h"
#include "bosses/BossHealthColour.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "meta/FinaleScript.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/Boss6Templates.h"
#include "scenes/ResultScenes.h"
#include "scenes/SceneCatalogue.h"

namespace {

class Boss6Test : public BossTest {
protected:
    static constexpr double kAttackAt = 9;  // the first cycle, from the boss's start
    static constexpr double kRun = 28;      // one cycle

    Boss6Test() {
        registerTemplates(rt);
        // The empty result scenes must be registered after the catalogue, which brings its own
        // under the same ids.
        registerScenes(rt);
        // The result scenes as the fixture's stand-ins again.
        rt.registerScene(scene::LevelWon, "Level won", [](kv::Runtime&) {});
        rt.registerScene(scene::LevelFailed, "Level failed", [](kv::Runtime&) {});
        // The satellite's salvos would hit the warship too: a salvo size it never fires.
        game().record.misiles = 4;
    }

    // The fight from progress `level`; `began` is when the boss started.
    void enterFight(int level = 89) {
        // Taken before the load, so the flight in counts as part of the fight's first 9 seconds.
        began = now();
        enterBossLevel(scene::GlieseBoss, level);
    }
    Boss6* boss() const { return rt.findComponent<Boss6>(); }
    // Like the gun below, this follows the boss's references without a null check, so it may be
    // called only after enterFight has loaded the level.
    kv::Object& body() const { return *boss()->boss6.get(); }
    kv::Object& gun() const { return *boss()->c1.get(); }
    // Waiting for a target time minus this value steps to a fixed moment of the fight, so frame
    // rounding does not add up from one wait to the next.
    double since() const { return now() - began; }
    std::vector<double> fromStart(const char* tag) const {
        std::vector<double> out;
        for (double t : spawnTimes(tag)) out.push_back(t - began);
        return out;
    }
    // How far the body stands turned from upright, 0 to 180 degrees.
    float turned() const { return std::abs(body().rotation().zDegrees()); }

    double began = 0;
};

// ------------------------------------------------------------------ the cycle

TEST_F(Boss6Test, ACycleTurnsLaunchesTurnsBackAndFiresTwoBurstsOfTwentyIn28Seconds) {
    enterFight();
    struct Look {
        double at;          // from the start
        bool upsideDown;    // the launcher faces the planet
        bool gunOut;
    };
    // The flight in, then one run: turn, EMP, turn back, gun down, burst,
    // gun up, pause, turn, EMP, turn back, gun down with the burst, gun up.
    const Look looks[] = {{8.9, false, false}, {10.05, true, false}, {12.1, false, false}, {14.1, false, true},
                          {20.9, false, true}, {22.1, false, false}, {25.05, true, false},
                          {28.1, false, true}, {35.1, false, false}, {38.05, true, false}};
    // The looks must stay in rising order, since each wait is the gap from the present moment to
    // the next one. From 8.9 to 10.05 s, for example, is 1.15 s.
    for (const Look& l : looks) {
        seconds(l.at - since());
        SCOPED_TRACE("at " + std::to_string(l.at) + " s");
        EXPECT_NEAR(turned(), l.upsideDown ? 180 : 0, 2);
        const kv::Vec3 want = l.gunOut ? Boss6::kGunOut : Boss6::kGunStowed;
        // The position is relative to the body, so the same two heights hold whichever way the
        // warship is turned.
        EXPECT_NEAR(gun().localPosition().y, want.y, 0.02f);
    }
    // Ends at about 38.55 s: past the second run's first charge at 38 s, but before its first shot
    // at 43 s. That gives three charges and still only two bursts.
    seconds(0.5);
    // Two charges a run, the first 10 s in, and the next run's first 28 s later.
    std::vector<double> emps = fromStart(tag::Emp);
    ASSERT_EQ(emps.size(), 3u);
    const double empAt[] = {10, 25, 10 + kRun};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(emps[i], empAt[i], 0.05) << "charge " << i + 1;
    // Two bursts of exactly 20 shots, 0.2 s apart, the first shot of each a
    // second after its burst starts (14 s and 27 s).
    std::vector<double> shots = fromStart(tag::SmallLaser);
    ASSERT_EQ(shots.size(), 2u * Boss6::kBurstShots);
    for (int burst = 0; burst < 2; ++burst)
        for (int i = 0; i < Boss6::kBurstShots; ++i)
            EXPECT_NEAR(shots[burst * Boss6::kBurstShots + i], (burst == 0 ? 15 : 28) + 0.2 * i, 0.03)
                << "burst " << burst + 1 << " shot " << i + 1;
    // The second run started at 37 s, so a run counts from its start, not its end.
    EXPECT_EQ(boss()->runs(), 2);
}

TEST_F(Boss6Test, ItsChargesAndShotsGoDownAtThePlanetAndAShotCostsTwo) {
    enterFight();
    boss()->globalWait = 60;  // one burst and one charge only
    // The first charge leaves 10 s after the start, one second inside this limit.
    ASSERT_TRUE(runUntil([&] { return rt.findWithTag(tag::Emp) != nullptr; }, kAttackAt + 2));
    kv::Object* emp = rt.findWithTag(tag::Emp);
    // A few frames let the launched charge take up its velocity before its direction is read.
    frames(3);
    EXPECT_LT(emp->body().velocity().y, 0) << "launched from its back, turned to the planet";
    EXPECT_NEAR(emp->position().x, 0, 0.05f);
    ASSERT_TRUE(runUntil([&] { return rt.findWithTag(tag::SmallLaser) != nullptr; }, 6));
    // Read as the first shot appears, before it can land, so the whole burst falls inside the
    // measured loss.
    const int health = rt.findComponent<DefendedPlanet>()->health;
    // The last of the 20 shots leaves 3.8 s after the first, which gives it 1.2 s to reach the
    // planet.
    seconds(5);
    const int lost = health - rt.findComponent<DefendedPlanet>()->health;
    EXPECT_EQ(lost, Boss6::kBurstShots * DefendedPlanet::kSmallLaserDamage) << "every shot of the burst reaches it";
}

TEST_F(Boss6Test, ItsChargeBreaksALiveShield) {
    enterFight();
    boss()->globalWait = 60;
    ASSERT_TRUE(runUntil([&] { return rt.findWithTag(tag::Emp) != nullptr; }, kAttackAt + 2));
    // Held as a reference that turns null when the object is destroyed; a raw pointer could not
    // tell the test that the charge is gone.
    kv::Ref<kv::Object> emp = rt.findWithTag(tag::Emp)->ref();
    // The shield goes up only after the charge is in flight, so it is live when the two meet.
    pressUi(ArsenalPanel::kShieldButton);
    ASSERT_NE(rt.findWithTag(tag::Shield), nullptr);
    const int health = rt.findComponent<DefendedPlanet>()->health;
    ASSERT_TRUE(runUntil([&] { return emp.get() == nullptr; }, 4));
    EXPECT_EQ(rt.findWithTag(tag::Shield), nullptr);
    EXPECT_FALSE(game().crossSceneValues.escudosHabilitados);
    // The lockout starts at 5 seconds and is read right after the hit; the tolerance covers frames
    // already counted down.
    EXPECT_NEAR(game().crossSceneValues.shieldTimer, 5, 0.1);
    EXPECT_EQ(rt.findComponent<DefendedPlanet>()->health, health) << "the planet takes no damage from an EMP";
}

// ------------------------------------------------------------------ damage and bands

TEST_F(Boss6Test, NothingHurtsItDuringTheFlightInThenATapCostsOne) {
    enterFight();
    // At 8 s the hit area is still inactive, so neither the tap nor the missile below may cost
    // health.
    seconds(kAttackAt - 1 - since());
    kv::Object& area = *boss()->col.get();
    EXPECT_FALSE(area.activeInHierarchy());
    EXPECT_FALSE(boss()->lightObject.get()->activeSelf());
    rt.tapObject(area);
    touch(tag::Missile, area.position(), 0.1);
    seconds(0.5);
    EXPECT_EQ(bossHealth(6), Boss6::kFullHealth);
    seconds(kAttackAt + 0.1 - since());
    EXPECT_TRUE(boss()->lightObject.get()->activeSelf());
    rt.tapObject(area);
    frames(1);
    EXPECT_EQ(bossHealth(6), Boss6::kFullHealth - 1);
    // One sound for two taps: the tap during the flight in made none.
    EXPECT_EQ(played("boss3pum"), 1u);
}

struct BandCase {
    int health;
    kv::Color colour;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << "health " << c.health; }

class Boss6BandTest : public Boss6Test, public ::testing::WithParamInterface<BandCase> {};

// The light is compared at full opacity, the emblem with the band's colour exactly as it stands.
TEST_P(Boss6BandTest, TheLightAndTheEmblemShowTheHealthBand) {
    enterFight();
    seconds(kAttackAt + 0.1 - since());
    bossHealth(6) = GetParam().health;
    frames(1);
    EXPECT_EQ(boss()->bossLight.get()->color, GetParam().colour.withAlpha(1));
    EXPECT_EQ(boss()->sigil.get()->color, GetParam().colour);
}

// The pairs sit on both sides of each limit: 450, 300 and 150 still belong to the higher band, and
// one point less falls into the next. Health 1 is the last before death.
INSTANTIATE_TEST_SUITE_P(Bands, Boss6BandTest,
                         ::testing::Values(BandCase{450, BossHealthColour::kGreen}, BandCase{449, BossHealthColour::kYellow},
                                           BandCase{300, BossHealthColour::kYellow}, BandCase{299, BossHealthColour::kOrange},
                                           BandCase{150, BossHealthColour::kOrange}, BandCase{149, BossHealthColour::kRed},
                                           BandCase{1, BossHealthColour::kRed}));

// ------------------------------------------------------------------ the end

TEST_F(Boss6Test, DownInABurstItStopsFiringBreaksInTwoAndTheCabinEscapes) {
    enterFight();
    ASSERT_TRUE(runUntil([&] { return fromStart(tag::SmallLaser).size() >= 5; }, 20)) << "in the first burst";
    Boss6* b = boss();
    bossHealth(6) = 0;
    rt.tapObject(*b->col.get());  // a tap in the same frame as the death: it still breaks up once
    frames(1);
    // Counted after the frame of the death, so a shot fired in that same frame is not mistaken for
    // a later one.
    const std::size_t shots = fromStart(tag::SmallLaser).size();
    EXPECT_FALSE(bossAlive(6));
    // Read back instead of assumed to be 0, because the tap in the frame of the death may have
    // changed it too.
    const int health = bossHealth(6);
    rt.tapObject(*b->col.get());
    frames(1);
    EXPECT_EQ(bossHealth(6), health) << "taps on the wreck change nothing";
    EXPECT_FALSE(b->c1.get()->activeSelf());
    EXPECT_FALSE(b->lightObject.get()->activeSelf());
    EXPECT_EQ(b->sigil.get()->color, Palette::white);
    EXPECT_NE(rt.findByName(templates::Boss6Explosion), nullptr);
    EXPECT_TRUE(b->escapeCabin.get()->findChild(Boss6::kCabinThruster)->activeSelf()) << "the cabin lights up to flee";
    kv::Object* up = b->bodyUp.get();
    kv::Object* down = b->bodyDown.get();
    const float bodyTurn = b->boss6.get()->rotation().zDegrees();
    seconds(Boss6::kHalvesSeconds - 0.05);
    EXPECT_NEAR((up->localPosition() - Boss6::kUpperHalfTo).length(), 0, 0.02f);
    EXPECT_NEAR((down->localPosition() - Boss6::kLowerHalfTo).length(), 0, 0.02f);
    // Both angles are in world space, so the body's turn is taken off. The remainder folds the
    // difference into -180 to 180: a half at 170 on a body at -170 gives 340, which becomes -20.
    auto turnOf = [&](kv::Object* half) { return std::remainder(half->rotation().zDegrees() - bodyTurn, 360.f); };
    EXPECT_NEAR(turnOf(up), Boss6::kUpperHalfTurn, 1);
    EXPECT_NEAR(turnOf(down), Boss6::kLowerHalfTurn, 1);
    EXPECT_TRUE(up->activeSelf());
    // Crosses the end of the halves' flight: 0.05 s before it they are in place and visible, 0.05
    // s after it they must be hidden.
    seconds(0.1);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    // With the two waits above, this adds up to just over kCabinSeconds, so the cabin has finished
    // its flight.
    seconds(Boss6::kCabinSeconds - Boss6::kHalvesSeconds);
    EXPECT_NEAR((b->escapeCabin.get()->position() - Boss6::kCabinEscape).length(), 0, 0.01f) << "through the top of the screen";
    // Left alive, the warship would have finished its burst of 20 within about 3 s, so a routine
    // that outlived it would raise the count.
    seconds(20);
    EXPECT_EQ(fromStart(tag::SmallLaser).size(), shots) << "no shot after the destruction began";
    EXPECT_EQ(fromStart(tag::Emp).size(), 1u) << "no charge after it";
    EXPECT_EQ(played("boss3explosion"), 1u);
}

struct ClearCase {
    BossPayment pay;
    // Whether finaleDue must be up once the level has ended.
    bool finale;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << "level " << c.pay.levelBefore; }

class Boss6ClearTest : public Boss6Test, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(Boss6ClearTest, TheLevelEndPaysOnceAndOnlyTheFirstClearAsksForTheFinale) {
    const BossPayment& p = GetParam().pay;
    const int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    enterFight(p.levelBefore);
    seconds(kAttackAt + 0.25 - since());
    bossHealth(6) = 0;
    frames(1);
    const double downAt = now();
    // Outlasts the 6 s between the death and the won scene, so the payment is complete when it is
    // read.
    seconds(7);
    EXPECT_EQ(game().record.level, p.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, p.platinum);
    EXPECT_EQ(game().record.hexa - hexaBefore, p.hexa);
    EXPECT_EQ(game().crossSceneValues.PLGanado, p.platinum);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.1);
    // The empty won scene leaves the flag as the level's end set it; the full screen would already
    // have lowered it.
    EXPECT_EQ(game().crossSceneValues.finaleDue, GetParam().finale);
}

// Progress 89 is the first clear, with full pay and the finale; at 90 the level stays, the pay is
// 500 platinum and no page is asked for.
INSTANTIATE_TEST_SUITE_P(Clears, Boss6ClearTest,
                         ::testing::Values(ClearCase{{89, 90, 7000, 2}, true}, ClearCase{{90, 90, 500, 0}, false}));

TEST_F(Boss6Test, AWarshipBeatenAfterThePlanetFellPaysNothingAndEndsNothing) {
    enterFight();
    rt.findComponent<DefendedPlanet>()->health = 0;
    // The planet's fall is registered in this frame, and it must come before the warship's death
    // for the win to be refused.
    frames(1);
    ASSERT_TRUE(game().combat.isEarthDestroyed);
    bossHealth(6) = 0;
    // Two seconds beyond the usual 6 s wait for the won scene, so a late payment or scene load
    // would be caught.
    seconds(8);
    EXPECT_EQ(game().record.level, 89);
    EXPECT_FALSE(game().crossSceneValues.finaleDue);
    EXPECT_LT(sceneLoadAt(scene::LevelWon), 0);
}

// ------------------------------------------------------------------ the finale on the won screen

class FinaleTest : public BossTest {
protected:
    FinaleTest() {
        registerTemplates(rt);
        registerScenes(rt);
    }
    FinaleScript& enterWonScreen() {
        // No fight comes before this load, so the scene the won screen follows is filled in by
        // hand.
        game().crossSceneValues.escenaActiva = scene::GlieseBoss;
        rt.loadSceneNow(scene::LevelWon);
        frames(2);
        return *rt.findComponent<FinaleScript>();
    }
};

TEST_F(FinaleTest, TheFirstClearOpensWithTheClosingPageOnceThenTheUsualScreen) {
    game().crossSceneValues.finaleDue = true;
    // A pointer, because the screen is loaded a second time below and the variable must then move
    // to the new scene's component.
    FinaleScript* f = &enterWonScreen();
    EXPECT_TRUE(f->page.get()->activeInHierarchy());
    EXPECT_FALSE(f->panel.get()->activeInHierarchy()) << "its usual buttons wait behind the page";
    EXPECT_EQ(rt.findByName("MenuButton"), nullptr);
    // Lowered as the screen opens, before the button is pressed, so the page cannot come up again
    // on the next visit.
    EXPECT_FALSE(game().crossSceneValues.finaleDue);
    pressUi(ResultScenes::kFinaleButton);
    EXPECT_FALSE(f->page.get()->activeInHierarchy());
    EXPECT_NE(rt.findByName("MenuButton"), nullptr);
    EXPECT_EQ(played("buttonFX"), 1u);

    // Shown once: the same screen again (a replay's) is the usual one.
    f = &enterWonScreen();
    EXPECT_FALSE(f->page.get()->activeInHierarchy());
    EXPECT_NE(rt.findByName("MenuButton"), nullptr);
}

}  // namespace
