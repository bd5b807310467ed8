/*
 * Plays the second boss's fight in simulated time and checks its throws, its charge and ram, the
 * payment for a kill and the turns of its body. The fixture registers templates and the boss scene
 * first, then enterFight loads that scene, keeps references to the station and its hit area and
 * empties the trace. From there a case moves time on with seconds or frames, hurts the station
 * with taps on the hit area, and reads the result from the station's fields, the objects in the
 * scene and the trace. Taps land at once, but the station answers them in later frames or at its
 * next throw, so the order of taps and time steps matters.
 */
#include <ostream>
#include <stdexcept>
#include "BossFixture.h"
#include "bosses/Boss2.h"
#include "bosses/Boss2HitArea.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/Boss1Templates.h"
#include "scenes/Boss2Templates.h"
#include "scenes/CombatTemplates.h"
#include "scenes/BossScenes.h"

namespace {

class Boss2Test : public BossTest {
protected:
    static constexpr double kArrived = 8.5;  // at the throwing position, the first diamond thrown at 8 s

    Boss2Test() {
        CombatTemplates::registerAll(rt);
        ArsenalTemplates::registerAll(rt);
        Boss1Templates::registerAll(rt);
        Boss2Templates::registerAll(rt);
        // The registrations in here come before any scene load. The plain diamond must follow the
        // shared templates so that it is the one the fight spawns; a diamond that moved or
        // vanished would spoil the counts and positions read later.
        BossScenes::registerScene(rt, 2);
        // A diamond that stays where it is thrown.
        rt.registerTemplate(templates::Diamond, [](kv::Object& o) { o.tag = tag::Diamond; });
        // The satellite's salvos would hit the station too: a salvo size it never fires.
        game().record.misiles = 4;
    }

    // Two frames let the scene's objects come up before they are looked up. A failed ASSERT_TRUE
    // only leaves this helper, not the test, so the references stay unset and the next boss() or
    // col() throws and ends the case.
    void enterFight(int level = 29) {
        game().record.level = level;
        rt.loadSceneNow(scene::MoonBoss);
        frames(2);
        Boss2* b = rt.findComponent<Boss2>();
        Boss2HitArea* c = rt.findComponent<Boss2HitArea>();
        ASSERT_TRUE(b && c) << "the station is in the fight";
        boss_ = b->ref<Boss2>();
        col_ = c->ref<Boss2HitArea>();
        kv::Trace::get().clear();
    }
    // A station gone before its time (the planet fell and the level ended)
    // fails the case instead of bringing down the whole run.
    Boss2& boss() const { return present(boss_.get()); }
    Boss2HitArea& col() const { return present(col_.get()); }
    template <class T>
    static T& present(T* c) {
        if (!c) throw std::runtime_error("the station has left the fight");
        return *c;
    }
    DefendedPlanet* planet() const { return rt.findComponent<DefendedPlanet>(); }
    // Taps on the hit part, all in this frame.
    void tap(int times) {
        for (int i = 0; i < times; ++i) rt.tapObject(col().object());
    }
    // Brings the station from 300 health to 300 - 255 = 45, the highest value that starts the
    // charge. The two frames give it time to notice, so callers can take now() straight afterwards
    // as the start of the charge.
    void startCharge() {
        seconds(kArrived);
        tap(255);
        frames(2);
        ASSERT_TRUE(boss().chargeStarted);
    }
    // Reads the object's own active flag, and gives false for a reference that is empty or whose
    // object is gone.
    static bool shown(const kv::Ref<kv::Object>& o) { return o.get() && o.get()->activeSelf(); }
    // Leaves out objects whose removal has been asked for, since they can still be in the list.
    std::size_t existing(const char* name) const {
        std::size_t n = 0;
        for (auto& o : rt.objects())
            if (o->name == name && !o->removalRequested()) ++n;
        return n;
    }

    kv::Ref<Boss2> boss_;
    kv::Ref<Boss2HitArea> col_;
};

TEST_F(Boss2Test, ThrowsEveryTwoSecondsFromTheFirstAndLastLaunchPointsInTurn) {
    enterFight();
    seconds(15);
    std::vector<double> thrown = spawnTimes(tag::Diamond);
    ASSERT_EQ(thrown.size(), 4u);  // at 8 s, before the trace was cleared, then 10, 12, 14
    auto diamonds = rt.findAllWithTag(tag::Diamond);
    ASSERT_EQ(diamonds.size(), 4u);
    // Times and objects are paired by index, so both lists must be in order of throwing. Throw 3,
    // for example, is due at 8 + 2 * 3 = 14 s and, being odd, from launch point 4.
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        EXPECT_NEAR(thrown[i], 8.0 + 2.0 * static_cast<double>(i), 0.05);
        kv::Object* point = rt.findByName(Boss2Templates::kLaunchPoint + std::to_string(i % 2 ? 4 : 0));
        EXPECT_EQ(diamonds[i]->position(), point->position()) << "throw " << i;
    }
}

// The two rows sit on either side of the limit: 254 taps leave 46 health and no charge, 255 leave
// 45 and start it.
struct ChargeCase {
    int taps;
    bool charges;
};
// GoogleTest finds this by argument-dependent lookup when it prints the parameter of a case;
// without it a failure would show the struct's raw bytes.
void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.taps << " taps"; }

// TEST_P needs a fixture with a parameter interface, so the parameterised cases get a class of
// their own and the plain TEST_F cases stay on Boss2Test.
class Boss2ChargeTest : public Boss2Test, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(Boss2ChargeTest, TheChargeStartsAtFortyFiveHealthAndThrowsNoMore) {
    enterFight();
    seconds(kArrived);
    // All in one frame: no throw looks at the health on the way down.
    tap(GetParam().taps);
    frames(2);
    EXPECT_EQ(boss().healthSeen, 300 - GetParam().taps);
    EXPECT_EQ(boss().chargeStarted, GetParam().charges);
    std::size_t before = rt.findAllWithTag(tag::Diamond).size();
    // Runs from about 8.5 s to just past 16 s, which takes in the throws at 10, 12, 14 and 16 s:
    // the four expected of a station that does not charge.
    seconds(7.5);
    std::size_t thrown = rt.findAllWithTag(tag::Diamond).size() - before;
    if (!GetParam().charges) {
        EXPECT_EQ(thrown, 4u);
        return;
    }
    EXPECT_EQ(thrown, 0u);
    EXPECT_TRUE(shown(boss().interior)) << "the core keeps its look once charging";
    EXPECT_FALSE(shown(boss().interiorR));
    EXPECT_NE(boss().yaw(), 0) << "the body spins";
    // Now 8.5 s into the charge, past the 8 s spin-up, so the speed has reached its final value.
    seconds(1);
    EXPECT_FLOAT_EQ(boss().bossRotationSpeed, 320);
}

INSTANTIATE_TEST_SUITE_P(Health, Boss2ChargeTest, ::testing::Values(ChargeCase{254, false}, ChargeCase{255, true}));

TEST_F(Boss2Test, TheRamDestroysThePlanetAtOnceAndTheLevelIsLost) {
    int platinoBefore = game().record.platino;
    enterFight();
    startCharge();
    double chargedAt = now();
    // The spin-up and the ram add up to 8 + 5 = 13 s, so 14 leaves a second to spare before the
    // wait is given up.
    ASSERT_TRUE(runUntil([this] { return game().combat.isEarthDestroyed; }, 14));
    double lostAt = now();
    EXPECT_GT(lostAt - chargedAt, 12) << "the ram lands at the end of its 5 s after the 8 s spin-up";
    EXPECT_LT(lostAt - chargedAt, 13.1);
    EXPECT_TRUE(bossAlive(2));
    // Turns a moment counted from the charge into the time still to run. The planet falls at most
    // 13.1 s in, so at least 1.5 s are left and the argument stays positive.
    seconds(chargedAt + 14.6 - now());
    EXPECT_GT(boss().object().findChild("Body")->position().y, 15) << "off the top";
    seconds(lostAt + 7.1 - now());
    EXPECT_NEAR(sceneLoadAt(scene::LevelFailed) - lostAt, 7.0, 0.05);
    EXPECT_EQ(game().record.platino, platinoBefore);
}

// A first clear moves progress from 29 to 30 and pays the full sum; with progress already at 30
// the level stays and the payment is smaller.
struct RewardCase {
    int levelBefore;
    int levelAfter;
    int platinum;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << "level " << c.levelBefore; }

class Boss2KillTest : public Boss2Test, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Boss2KillTest, KilledDuringTheRamItShattersThePlanetStandsAndTheRewardIsPaid) {
    const RewardCase& c = GetParam();
    int platinoBefore = game().record.platino;
    enterFight(c.levelBefore);
    startCharge();
    // Eight seconds of spin-up and four of the ram's five, so the station dies about a second
    // before it would strike.
    seconds(12);  // the ram is well on its way
    // Holds the body itself, so that it can still be looked at after the kill without going
    // through the station.
    kv::Ref<kv::Object> body = boss().boss;
    ASSERT_LT(body.get()->position().y, 4.f);
    // Takes the last 45 health that startCharge left.
    tap(45);
    double downAt = now();
    frames(2);
    EXPECT_FALSE(bossAlive(2));
    EXPECT_FALSE(body.get()->activeSelf());
    EXPECT_FALSE(boss().col2D.get()->activeSelf());
    EXPECT_FALSE(boss().outerRing.get()->activeSelf());
    EXPECT_FALSE(boss().bossChargeSound.get()->isPlaying());
    kv::Object* fragments = rt.findByName(templates::Boss2Fragments);
    ASSERT_NE(fragments, nullptr);
    seconds(2.2);
    kv::Object* blast = rt.findByName(templates::Boss2Explosion);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->position().xy(), fragments->position().xy()) << "the explosion comes where the body shattered";
    // Brings the time since the kill to 5 s, well beyond the moment the ram would have landed. A
    // hit part still moving or still active would have destroyed the planet by now.
    seconds(2.8);
    EXPECT_FALSE(game().combat.isEarthDestroyed) << "the hidden hit part no longer reaches the planet";
    // Also makes sure that the loop below finds a sound to check; with none in the trace it would
    // pass without testing anything.
    EXPECT_EQ(played(Boss2::kExplosionSound), 1u);
    for (auto& e : kv::Trace::get().ofKind("sfx")) {
        if (e.str("name") == Boss2::kExplosionSound) {
            EXPECT_NEAR(e.t - downAt, Boss2::kExplosionAfter, 0.05);
        }
    }
    EXPECT_EQ(game().record.level, c.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, c.platinum);
    // The reward was read 5 s after the kill, before the won screen; this step ends at 6.1 s, just
    // after the screen is due.
    seconds(1.1);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Rows, Boss2KillTest,
                         ::testing::Values(RewardCase{29, 30, 3000},  // first clear
                                           RewardCase{30, 30, 500}));

TEST_F(Boss2Test, WithThePlanetDestroyedBeforeFortyFiveNoChargeStarts) {
    enterFight();
    seconds(9);
    DefendedPlanet* earth = planet();
    ASSERT_NE(earth, nullptr);
    earth->health = 0;
    frames(1);
    ASSERT_TRUE(game().combat.isEarthDestroyed);
    earth->cancelInvoke("NextScene");  // stay in the fight to watch the station
    seconds(1.5);                      // the pass under way still makes its second throw
    // Counted after the 10 s throw, so that one is not taken for a new pass.
    std::size_t before = rt.findAllWithTag(tag::Diamond).size();
    tap(255);
    // Long enough for the throws that would have come at 12 and 14 s.
    seconds(4);
    EXPECT_FALSE(boss().chargeStarted);
    EXPECT_FALSE(boss().turnPending);
    EXPECT_EQ(rt.findAllWithTag(tag::Diamond).size(), before) << "no new pass once the planet is gone";
}

TEST_F(Boss2Test, AHealthDropShowsEachBandItPassedAtTheNextThrowTurningForwards) {
    enterFight();
    seconds(kArrived);
    tap(160);  // 300 to 140: past three quarters and a half
    // Ends at 9.5 s, after the health has dropped but before the 10 s throw that brings the new
    // look.
    seconds(1);
    EXPECT_TRUE(shown(boss().interior)) << "the look changes only with a throw";
    EXPECT_FLOAT_EQ(boss().yaw(), 0);
    seconds(1);  // the throw at 10 s
    EXPECT_FALSE(shown(boss().interior));
    EXPECT_FALSE(shown(boss().interiorA));
    EXPECT_TRUE(shown(boss().interiorN));
    EXPECT_FALSE(shown(boss().interiorR));
    EXPECT_EQ(existing(templates::Boss2TurnSound), 2u) << "two turns, one sound each";
    // Read while the turn is under way, because 240 degrees forwards and 120 backwards end in the
    // same pose.
    float midway = boss().yaw();
    EXPECT_GT(midway, 0) << "the turn goes forwards";
    seconds(1);
    EXPECT_NEAR(boss().yaw(), 240, 0.01);
    EXPECT_TRUE(boss().turned120 && boss().turned240 && !boss().turned360);
}

TEST_F(Boss2Test, AFightLeftOverByAnEarlierOneDoesNotEndOrChargeTheNewOne) {
    // Set before the scene loads, as a finished fight would leave it: boss dead, health zero. If
    // the new fight did not reset these values it would begin with a beaten station, or one
    // already at charging health, and its hit part would start on the planet.
    bossRecord(2) = {false, 0};
    Boss2::boss2pos(rt) = {};  // the planet's middle
    int platinoBefore = game().record.platino;
    enterFight();
    seconds(9);
    EXPECT_TRUE(bossAlive(2));
    EXPECT_FALSE(boss().chargeStarted);
    EXPECT_FALSE(game().combat.isEarthDestroyed) << "the hit part never stood on the planet";
    EXPECT_EQ(game().record.platino, platinoBefore);
}

}  // namespace
