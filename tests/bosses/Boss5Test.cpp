/*
 * Steps boss 5's level through simulated time and checks when its guns fire, what a contact costs
 * it, and what its death pays. A test enters the fight, sets the boss health directly, lets frames
 * or seconds pass, then reads the boss's objects and the log of spawned shots. Times are seconds
 * on the runtime's clock, measured from the moment just before the level loads or from the start
 * of the switch. The health must be in place before a run or burst begins, because the band is
 * picked there and kept to its end.
 */
#include <ostream>
#include "BossFixture.h"
#include "bosses/Boss5.h"
#include "bosses/BossHealthColour.h"
#include "bosses/GatlingBarrels.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/SceneCatalogue.h"

namespace {

class Boss5Test : public BossTest {
protected:
    static constexpr double kAttackAt = 9;  // the first cannon run, from the boss's start

    Boss5Test() {
        registerTemplates(rt);
        // This must come before the two result scenes below: the catalogue registers its own under
        // the same ids, and the later registration is the one meant to hold.
        registerScenes(rt);
        // The result scenes as the fixture's stand-ins again.
        rt.registerScene(scene::LevelWon, "Level won", [](kv::Runtime&) {});
        rt.registerScene(scene::LevelFailed, "Level failed", [](kv::Runtime&) {});
        // The satellite's salvos would hit the gunship too: a salvo size it never fires.
        game().record.misiles = 4;
    }

    // The start time is noted before the level loads, so attack times count from the load itself.
    // Progress 74 makes this a first clear; 75 makes it a replay.
    void enterFight(int level = 74) {
        began = now();
        enterBossLevel(scene::KeplerBoss, level);
    }
    Boss5* boss() const { return rt.findComponent<Boss5>(); }
    kv::Color light() const { return boss()->bossLight.get()->color; }

    struct Shot {
        double t;
        float x;
    };
    // Works from the spawn log, not from live objects, so a shot still counts after it has hit
    // something. The sign of x tells the side: negative is left. A spawn logged without x reads as
    // 0 and would count as right.
    std::vector<Shot> shots(double from = 0) const {
        std::vector<Shot> out;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("tag") == tag::SmallLaser && e.t >= from) out.push_back({e.t, e.fields.value("x", 0.f)});
        return out;
    }

    // Into the fight with the health put at the switch's; returns when the switch began.
    double switchNow() {
        enterFight();
        seconds(kAttackAt + 0.5);
        bossHealth(5) = Boss5::kSwitchHealth;
        // The gunship notices the new health only when it next updates, so a frame has to pass
        // before the switch has begun.
        frames(1);
        return now();
    }

    double began = 0;
};

// ------------------------------------------------------------------ the cannons

struct RunCase {
    int health;
    Boss5::Band band;
    kv::Color light;
    double firstAt;  // of a run's first shot, from its start
    bool leftFirst;
};
// GoogleTest calls this to describe the parameter in a failure message; without it the struct
// would be printed as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << "health " << c.health; }

class Boss5RunTest : public Boss5Test, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Boss5RunTest, ACannonRunFiresTwoShotsInOnePointFourSecondsInTheBandOfItsStart) {
    const RunCase& c = GetParam();
    enterFight();
    seconds(kAttackAt - 0.5);
    bossHealth(5) = c.health;
    // Stops at 11.75 s, just before a third run would start at 11.8 s, so exactly two runs are in
    // the log. Yellow, for example, fires at 9.2, 9.4, 10.6 and 10.8 s.
    seconds(0.5 + 2 * 1.4 - 0.05);
    EXPECT_EQ(boss()->band(), c.band);
    EXPECT_EQ(light(), c.light);
    EXPECT_TRUE(boss()->lightObject.get()->activeSelf());
    EXPECT_TRUE(boss()->shadowObject.get()->activeSelf());

    std::vector<Shot> s = shots();
    ASSERT_EQ(s.size(), 4u) << "two runs of two shots";
    const double runAt = began + kAttackAt;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        // The log is in firing order, so run 0 owns entries 0 and 1, and run 1 owns entries 2 and
        // 3.
        const Shot& first = s[2 * run];
        const Shot& second = s[2 * run + 1];
        EXPECT_NEAR(first.t - runAt, run * 1.4 + c.firstAt, 0.05);
        EXPECT_NEAR(second.t - first.t, c.band == Boss5::Band::Green ? 0.4 : 0.2, 0.02);
        EXPECT_EQ(first.x < 0, c.leftFirst);
        EXPECT_EQ(second.x < 0, !c.leftFirst);
    }
}

// 450 is the last green health and 449 the first yellow one; 301 is the lowest health at which the
// cannons still fire.
INSTANTIATE_TEST_SUITE_P(Bands, Boss5RunTest,
                         ::testing::Values(RunCase{600, Boss5::Band::Green, BossHealthColour::kGreen, 0, true},
                                           RunCase{450, Boss5::Band::Green, BossHealthColour::kGreen, 0, true},
                                           RunCase{449, Boss5::Band::Yellow, BossHealthColour::kYellow, 0.2, false},
                                           RunCase{301, Boss5::Band::Yellow, BossHealthColour::kYellow, 0.2, false}));

TEST_F(Boss5Test, AShotKicksItsCannonUpPointThreeAndBack) {
    enterFight();
    ASSERT_TRUE(runUntil([&] { return !shots().empty(); }, kAttackAt + 1));
    kv::Object* left = boss()->cannons[0].get();
    seconds(0.4);
    EXPECT_NEAR(left->position().y, Boss5::kRecoil[0].y, 0.03f);
    // Back at rest 0.82 s after the shot. The left cannon's next shot comes 1.4 s after its last,
    // so no second kick disturbs the reading.
    seconds(0.42);
    EXPECT_NEAR(left->position().y, Boss5::kRest[0].y, 0.01f);
}

struct HitCase {
    const char* weapon;
    int cost;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.weapon; }

class Boss5HitTest : public Boss5Test, public ::testing::WithParamInterface<HitCase> {
protected:
    // A tap goes through the runtime's tap handling; any other weapon string doubles as the tag
    // given to the contact at the hit area.
    void hit() {
        kv::Object& area = *boss()->col.get();
        if (std::string(GetParam().weapon) == "tap") rt.tapObject(area);
        else touch(GetParam().weapon, area.position(), 0.1);
    }
};

TEST_P(Boss5HitTest, NothingHurtsItBeforeTheAttackThenAContactCosts) {
    game().crossSceneValues.juegoPausado = true;  // left over from an earlier scene: the gunship clears it
    enterFight();
    seconds(kAttackAt - 1);
    hit();
    seconds(0.5);
    EXPECT_EQ(bossHealth(5), Boss5::kFullHealth) << "the hit area is off during the arrival";
    seconds(1);
    hit();
    // The loss is read four seconds after the contact, so damage spread over several frames is
    // counted whole.
    seconds(4);
    EXPECT_EQ(Boss5::kFullHealth - bossHealth(5), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Boss5HitTest,
                         ::testing::Values(HitCase{"tap", 1}, HitCase{"Missile", 2}, HitCase{"Laser", 24}));

// ------------------------------------------------------------------ the switch and the gatlings

TEST_F(Boss5Test, TheCannonsGiveWayToTheGatlingsExactlyAtThreeHundredAndOnlyOnce) {
    enterFight();
    seconds(kAttackAt + 0.1);
    bossHealth(5) = Boss5::kSwitchHealth + 1;
    // Longer than one 1.4 s run, so a new cannon run begins at 301 and still must not start the
    // switch.
    seconds(1.5);
    Boss5* b = boss();
    EXPECT_FALSE(b->swapDone) << "301 is still the cannons'";
    EXPECT_TRUE(b->cannons[0].get()->activeSelf());
    EXPECT_FALSE(b->gatlings[0].get()->activeSelf());

    bossHealth(5) = Boss5::kSwitchHealth;
    frames(1);
    const double switchAt = now();
    EXPECT_TRUE(b->swapDone);
    EXPECT_EQ(light(), BossHealthColour::kOrange);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(b->cannons[i].get()->activeSelf());
        EXPECT_TRUE(b->gatlings[i].get()->activeSelf());
    }
    EXPECT_NE(rt.findByName(templates::Boss5CannonExplosion), nullptr);

    // The health keeps falling during the slide: still no shot, and no second switch.
    seconds(1);
    bossHealth(5) = 250;
    seconds(2.5);
    EXPECT_EQ(rt.findByName(templates::Boss5CannonExplosion), nullptr) << "the cannons blew up once";
    bossHealth(5) = 200;
    ASSERT_TRUE(runUntil([&] { return !shots(switchAt).empty(); }, 10));
    const std::vector<Shot> first = shots(switchAt);
    EXPECT_NEAR(first.front().t - switchAt, Boss5::kSwitchSeconds + 1, 0.05) << "6 s of slide, 1 s of spin-up";
    for (int i = 0; i < 2; ++i) {
        kv::Vec3 at = b->gatlings[i].get()->position();
        EXPECT_NEAR(at.x, Boss5::kGatlingPlace[i].x, 1e-3f);
        EXPECT_NEAR(at.y, Boss5::kGatlingPlace[i].y, 1e-3f);
        EXPECT_NEAR(at.z, Boss5::kGatlingPlace[i].z, 1e-3f);
    }

    // One burst: 20 salvos of a shot from each gatling, 0.2 s apart, then nothing for 4 s.
    seconds(4 + 1 + 3 - 0.1);
    // Read 7.9 s after the first shot: the burst has ended and the next spin-up, due at 8 s, has
    // not begun. A second routine would push the count past 40.
    std::vector<Shot> burst = shots(switchAt);
    ASSERT_EQ(burst.size(), 40u) << "one gatling routine, however often the health fell";
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE("salvo " + std::to_string(k + 1));
        EXPECT_NEAR(burst[2 * k].t - burst[0].t, 0.2 * k, 0.02);
        EXPECT_NEAR(burst[2 * k + 1].t, burst[2 * k].t, 1e-6);
        EXPECT_LT(burst[2 * k].x * burst[2 * k + 1].x, 0) << "from both gatlings";
    }
    // 450 degrees before the burst, 20 salvos of 90 and 450 after it make 2700; the other gatling
    // turns the opposite way.
    EXPECT_NEAR(b->gatlingBarrels[0].get()->turnDegrees, 450 + 20 * 90 + 450, 0.5f);
    EXPECT_NEAR(b->gatlingBarrels[1].get()->turnDegrees, -(450 + 20 * 90 + 450), 0.5f);
    ASSERT_TRUE(runUntil([&] { return shots(switchAt).size() > 40; }, 1.5));
    EXPECT_NEAR(shots(switchAt)[40].t - burst[0].t, 9, 0.05) << "a burst every 9 s";
}

TEST_F(Boss5Test, ABurstKeepsTheBandItBeganIn) {
    const double switchAt = switchNow();
    seconds(Boss5::kSwitchSeconds - 0.5);
    bossHealth(5) = 150;
    ASSERT_TRUE(runUntil([&] { return !shots(switchAt).empty(); }, 2));
    EXPECT_EQ(boss()->band(), Boss5::Band::Orange);
    // 150 is the last orange health, so this drops into red about a second after the burst routine
    // began.
    bossHealth(5) = 149;
    seconds(3);
    EXPECT_EQ(boss()->band(), Boss5::Band::Orange);
    EXPECT_EQ(light(), BossHealthColour::kOrange);
    // About 16 s after the switch, past the start of the second burst routine at 15 s, which picks
    // the band anew.
    seconds(6);
    EXPECT_EQ(boss()->band(), Boss5::Band::Red);
    EXPECT_EQ(light(), BossHealthColour::kRed);
}

// ------------------------------------------------------------------ the end

class Boss5PaymentTest : public Boss5Test, public ::testing::WithParamInterface<BossPayment> {};

TEST_P(Boss5PaymentTest, DownDuringTheSwitchItBurstsOnceFiresNoMoreAndPays) {
    const BossPayment& p = GetParam();
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    enterFight(p.levelBefore);
    seconds(kAttackAt + 0.5);
    bossHealth(5) = Boss5::kSwitchHealth;
    seconds(2);
    Boss5* b = boss();
    bossHealth(5) = 0;
    rt.tapObject(*b->col.get());  // a tap in the same frame as the death: the burst still runs once
    frames(1);
    const double downAt = now();
    EXPECT_FALSE(bossAlive(5));
    EXPECT_FALSE(b->boss5.get()->activeSelf());
    EXPECT_NE(rt.findByName(templates::Boss5Explosion), nullptr);
    EXPECT_NE(rt.findByName(templates::Boss5Pieces), nullptr);
    // Long enough for a surviving switch to show itself: its first shot would come about 5 s after
    // the death, before the won scene loads at 6 s.
    seconds(7);
    EXPECT_EQ(played("boss3explosion"), 1u);
    EXPECT_TRUE(shots(downAt - 2).empty()) << "the switch died with it: no gatling ever fired";
    EXPECT_EQ(game().record.level, p.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, p.platinum);
    EXPECT_EQ(game().record.hexa - hexaBefore, p.hexa);
    EXPECT_EQ(game().crossSceneValues.PLGanado, p.platinum);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.1);
}

// The first clear raises the level and pays in full; a replay at 75 leaves the level alone and
// pays 500 platinum and no hexa.
INSTANTIATE_TEST_SUITE_P(Clears, Boss5PaymentTest,
                         ::testing::Values(BossPayment{74, 75, 6000, 2}, BossPayment{75, 75, 500, 0}));

}  // namespace
