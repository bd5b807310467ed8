/*
 * Plays the first boss fight on simulated time: taps, beam contacts and other weapons wear down
 * 300 health while the saucer repeats its 14 s firing cycle against the planet. The fixture
 * registers the templates and the scene, enterFight() loads the level, and most damage tests wait
 * for kArrived before touching the saucer. Outcomes are read from the boss and planet, from the
 * saved record and from the trace of spawns, removals and scene loads. Times count on one another,
 * so a change to the cycle or the arrival moves many expected values.
 */
#include <ostream>
#include "BossFixture.h"
#include "bosses/Boss1.h"
#include "bosses/BossHealthColour.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "platform/ui/Image.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/Boss1Templates.h"
#include "scenes/CombatTemplates.h"
#include "scenes/BossScenes.h"

namespace {

class Boss1Test : public BossTest {
protected:
    static constexpr double kArrived = 8.5;  // the saucer stands at its firing position

    Boss1Test() {
        CombatTemplates::registerAll(rt);
        ArsenalTemplates::registerAll(rt);
        Boss1Templates::registerAll(rt);
        BossScenes::registerScene(rt, 1);
        // The satellite's salvos would hit the saucer too: a salvo size it never fires.
        game().record.misiles = 4;
    }

    // Long fights: the planet outlasts any number of burns.
    void enterFight(int level = 14) { enterBossLevel(scene::EarthBoss, level); }
    // Looked up afresh on each call, so it turns null once the saucer is removed; don't keep the
    // pointer across frames that may end the fight.
    Boss1* boss() const { return rt.findComponent<Boss1>(); }
    DefendedPlanet* planet() const { return rt.findComponent<DefendedPlanet>(); }
    bool exists(const char* name) const {
        kv::Object* o = rt.findByName(name);
        // An object waiting for removal can still be found by name, so it is counted as gone
        // already.
        return o && !o->removalRequested();
    }
    // A weapon's trigger touching the saucer; removed after `seconds`.
    void touchBoss(const char* tag, double seconds = 2.5) { touch(tag, boss()->object().position(), seconds); }
};

TEST_F(Boss1Test, ThreeHundredTapsBringItDownAndTheFirstClearIsPaid) {
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    enterFight(14);
    seconds(kArrived);
    // One real touch on the saucer, through the pointer as a finger does.
    kv::PointerState p;
    p.down = p.held = true;
    p.screen = rt.camera().worldToScreen(boss()->object().position().xy());
    rt.setPointer(p);
    frames(1);
    // Lifts the finger, so the press can't count again in later frames.
    rt.setPointer({});
    ASSERT_EQ(boss()->health, 299);
    EXPECT_EQ(played("boss1pum"), 1u);

    game().crossSceneValues.juegoPausado = true;
    rt.tapObject(boss()->object());
    EXPECT_EQ(boss()->health, 299) << "a tap while paused does nothing";
    EXPECT_EQ(played("boss1pum"), 1u);
    game().crossSceneValues.juegoPausado = false;

    // Health goes from 299 to 1 with no frame in between, as each tap takes effect at once. The
    // saucer must still be alive then, for the double hit that follows.
    for (int i = 0; i < 298; ++i) rt.tapObject(boss()->object());
    frames(1);
    ASSERT_NE(boss(), nullptr);
    EXPECT_TRUE(bossAlive(1));
    // The last two hits land in one frame: the destruction still runs once.
    rt.tapObject(boss()->object());
    rt.tapObject(boss()->object());
    double downAt = now();
    frames(2);
    EXPECT_FALSE(bossAlive(1));
    EXPECT_EQ(boss(), nullptr) << "the saucer is removed";
    EXPECT_EQ(played("boss1explosion"), 1u);
    EXPECT_TRUE(exists(templates::Boss1Wreck));
    ASSERT_TRUE(exists(templates::Boss1EscapePod));
    // The reward is checked half a second before the next scene loads, at about 6 s after the
    // kill, so it must already be in the record.
    seconds(5.5);
    EXPECT_GT(rt.findByName(templates::Boss1EscapePod)->position().y, 15.f) << "the pod leaves through the top";
    EXPECT_EQ(game().record.level, 15);
    EXPECT_EQ(game().record.platino - platinoBefore, 2000);
    EXPECT_EQ(game().record.hexa - hexaBefore, 2);
    seconds(1);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.1);
}

TEST_F(Boss1Test, ThirteenBeamContactsSpacedApartBringItDown) {
    enterFight();
    seconds(kArrived);
    game().combat.hexaCannonImpactPoint = {0.4f, 4.9f, 0};
    for (int i = 0; i < 12; ++i) {
        touchBoss("Laser");
        // A contact is removed after 2.5 s, so a 3 s wait keeps contacts apart and each deals its
        // full 24.
        seconds(3);
    }
    ASSERT_NE(boss(), nullptr);
    // This leaves 300 - 288 = 12 health, which the first half of another 24-point contact covers.
    EXPECT_EQ(boss()->health, 300 - 12 * 24);
    kv::Object* hit = rt.findByName(templates::BossHitParticles);
    EXPECT_EQ(hit, nullptr) << "the purple particles are removed 2.5 s after a contact";
    touchBoss("Laser");
    frames(2);
    hit = rt.findByName(templates::BossHitParticles);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->position().x, 0.4f);
    EXPECT_FLOAT_EQ(hit->position().z, -4.f) << "drawn in front of the saucer";
    EXPECT_FLOAT_EQ(hit->localScale().x, 1.2f);
    seconds(1.1);
    EXPECT_FALSE(bossAlive(1)) << "the 13th contact finishes it on its third tick";
}

TEST_F(Boss1Test, TwoBeamContactsASecondApartShareTheBeamTime) {
    enterFight();
    seconds(kArrived);
    touchBoss("Laser", 4);
    seconds(1);
    touchBoss("Laser", 4);
    seconds(5);
    int dealt = 300 - boss()->health;
    // Two separate contacts would cost 48 and a single one 24. Overlapping ones must fall strictly
    // between, since the shared time is charged once.
    EXPECT_LT(dealt, 48);
    EXPECT_GT(dealt, 24);
}

struct HitCase {
    const char* tag;
    int cost;
};
// GoogleTest finds this by its name and uses it to show the weapon's tag in place of the raw bytes
// of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.tag; }

class Boss1HitTest : public Boss1Test, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Boss1HitTest, OneContactCosts) {
    enterFight();
    seconds(kArrived);
    touchBoss(GetParam().tag);
    // Outlasts the 2.5 s contact, so the whole cost has been dealt before it is read.
    seconds(4);
    EXPECT_EQ(300 - boss()->health, GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Boss1HitTest,
                         ::testing::Values(HitCase{"Missile", 1}, HitCase{"Laser", 24}, HitCase{"AgujeroExterno", 24},
                                           HitCase{"Enemy", 0}));

// The boss's bar has violet shades of its own, never the planet's green, yellow or red.
TEST_F(Boss1Test, TheBarTakesTheShadeOfItsFillAsItEasesTowardsTheHealth) {
    enterFight();
    kv::Image* bar = boss()->imageHealth.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->color, kv::Color::hex(0xB44DFF)) << "full health";
    struct Step {
        int health;
        kv::Color colour;
    };
    // The values sit on either side of the band edges: 226 / 300 is 0.753 and 224 / 300 is 0.747,
    // around three quarters, while 149 and 74 fall just below a half and a quarter.
    for (Step s : {Step{226, kv::Color::hex(0xB44DFF)}, Step{224, kv::Color::hex(0xE03FD0)},
                   Step{149, kv::Color::hex(0xFF3D8A)}, Step{74, kv::Color::hex(0xB3124E)}}) {
        kv::Color before = bar->color;
        boss()->health = s.health;
        frames(1);
        EXPECT_EQ(bar->color, before) << "the fill reaches the band a little after the health";
        seconds(3);
        // The tolerance is smaller than the 0.0033 between the nearest value and its band edge, so
        // the fill is certain to be on the right side when the colour is checked.
        EXPECT_NEAR(bar->fillAmount, s.health / 300.f, 0.002f);
        EXPECT_EQ(bar->color, s.colour) << "at health " << s.health;
    }
}

TEST_F(Boss1Test, AfterThePlanetFallsTheCycleStillFiresButLeavesNoImpactAndStopsCharging) {
    enterFight();
    seconds(10);  // in the first charge
    ASSERT_TRUE(exists(templates::Boss1ChargeParticles));
    DefendedPlanet* earth = planet();
    earth->health = 0;
    frames(1);
    ASSERT_TRUE(game().combat.isEarthDestroyed);
    // Cancelled after the frame in which the planet falls, because a call can only be cancelled
    // once it has been scheduled.
    earth->cancelInvoke("NextScene");  // stay in the fight to watch the saucer
    bool impact = false, charged = false;
    double beamAt = -1;
    // Watches 30 s more, to about 40 s. A second beam would be due at 26.5 s, so a count of one
    // shows that the cycle did not charge again.
    for (int i = 0; i < static_cast<int>(30 / kFrame); ++i) {
        frames(1);
        impact = impact || exists(templates::Boss1ImpactParticles);
        // The charge under way fires at about 12.5 s, so its own particles are left out by looking
        // only after 14 s.
        if (now() > 14) charged = charged || exists(templates::Boss1ChargeParticles);
        if (beamAt < 0 && !spawnTimes("BossLaser").empty()) beamAt = spawnTimes("BossLaser")[0];
    }
    EXPECT_NEAR(beamAt, 12.5, 0.1) << "the charge under way still fires";
    EXPECT_EQ(spawnTimes("BossLaser").size(), 1u);
    EXPECT_FALSE(impact);
    EXPECT_FALSE(charged);
}

TEST_F(Boss1Test, EveryFourteenSecondsTheBeamLivesFromFourAndAHalfToEightPointOneSecondsOfTheCycle) {
    enterFight();
    // Beams start at 12.5, 26.5 and 40.5 s, and the last is over before 50 s. A fourth would come
    // at 54.5 s, so three starts and three ends are expected.
    seconds(50);
    std::vector<double> shots = spawnTimes(tag::BossLaser);
    std::vector<double> ends;
    for (auto& e : kv::Trace::get().ofKind("remove"))
        if (e.str("tag") == tag::BossLaser) ends.push_back(e.t);
    ASSERT_EQ(shots.size(), 3u);
    ASSERT_EQ(ends.size(), 3u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i], 12.5 + 14.0 * static_cast<double>(i), 0.05) << "cycle " << i;
        EXPECT_NEAR(ends[i] - shots[i], Boss1::kLaserSeconds, 0.05) << "cycle " << i;
    }
}

TEST_F(Boss1Test, TheBeamBurnsThePlanetOnTheFirstCycle) {
    enterFight();
    // Stops just before the beam at 12.5 s, to show that nothing has hurt the planet earlier; the
    // next step ends at 13.1 s, with the beam burning.
    seconds(12.4);
    EXPECT_EQ(planet()->health, kPlanetOutlasts);
    seconds(0.7);
    EXPECT_LT(planet()->health, kPlanetOutlasts) << "the trigger area has grown down to the planet";
    EXPECT_TRUE(exists(templates::Boss1ImpactParticles));
}

TEST_F(Boss1Test, AFlagLeftDownByAnEarlierFightDoesNotEndTheNewOne) {
    // The alive flag outlives a fight, so entering must raise it again before anything reads it as
    // a win. Otherwise the reward and the load of the won screen would follow at once; a load time
    // below 0 means that none took place.
    bossRecord(1).alive = false;
    int platinoBefore = game().record.platino;
    enterFight(14);
    seconds(8);
    EXPECT_TRUE(bossAlive(1));
    EXPECT_EQ(game().record.platino, platinoBefore);
    EXPECT_LT(sceneLoadAt(scene::LevelWon), 0);
}

}  // namespace
