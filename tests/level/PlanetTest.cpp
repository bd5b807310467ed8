/*
 * Plays out what harms and mends the defended planet: attackers, laser burns, paid and free
 * repairs, and the failed screen that follows its end. Attackers are spawned right on the planet,
 * so a hit needs contact but no flight. Results are read from the planet, the shared game state
 * and the HUD, while the captured trace supplies the times from which delays are measured. A scene
 * has to be entered before anything is spawned or looked up.
 */
#include <string>
#include "enemies/CombatFixture.h"
#include <cmath>
#include "content/TemplateNames.h"
#include "platform/render/Animator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kEarthLevel3 = 10;
constexpr kv::Vec3 kOnThePlanet{0, 0.6f, -0.5f};
const kv::Color kYellow = kv::Color::bytes(255, 252, 0);
const kv::Color kGreen = kv::Color::bytes(82, 151, 14);

class PlanetTest : public CombatTest {
protected:
    // Attackers that touch the planet in the same physics step.
    void hits(const char* templateName, int n) {
        for (int i = 0; i < n; ++i) rt.spawn(templateName, kOnThePlanet);
        // Lets the contacts be found and their effects settle before the caller looks at the
        // planet.
        frames(2);
    }
    kv::Slider& slider() { return *rt.findByName(CombatScene::kHealthSlider)->get<kv::Slider>(); }
    kv::Image& bar() { return *rt.findByName(CombatScene::kHealthBar)->get<kv::Image>(); }
    // Returns -1 while the failed scene has not been loaded, which callers test as a time below 0.
    double failedSceneAt() const {
        for (auto& e : kv::Trace::get().ofKind("scene"))
            if (e.fields.value("build", -1) == kFailedScene) return e.t;
        return -1;
    }
    double loggedAt(const std::string& text) const {
        // Gives the first entry whose text matches exactly, so a line logged again later does not
        // move the time.
        for (auto& e : kv::Trace::get().ofKind("log"))
            if (e.str("text") == text) return e.t;
        return -1;
    }
};

// toDestroy is the number of hits that use up full health, so one hit costs 100 / 10 = 10 for an
// asteroid and 100 / 5 = 20 for a diamond.
struct HitCase {
    const char* templateName;
    int toDestroy;
};

class PlanetHits : public PlanetTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlanetHits, TheLastHitDestroysThePlanetAndHidesTheControls) {
    const HitCase& c = GetParam();
    DefendedPlanet& planet = enter(kEarthLevel2);
    const char* const controls[] = {CombatScene::kRepairButton, CombatScene::kShieldButton, CombatScene::kGreyButton,
                                    CombatScene::kHexaGroup};
    // The controls must be there to begin with, or finding none of them at the end would prove
    // nothing.
    for (const char* control : controls) ASSERT_NE(rt.findByName(control), nullptr) << control;
    // Stops one hit short: nine asteroids leave 10 health and four diamonds leave 20, which is the
    // full health divided by toDestroy.
    hits(c.templateName, c.toDestroy - 1);
    EXPECT_EQ(planet.health, DefendedPlanet::kDefaultHealth / c.toDestroy);
    EXPECT_FALSE(game().combat.isEarthDestroyed);
    EXPECT_EQ(played("eh"), c.toDestroy - 1);
    hits(c.templateName, 1);
    EXPECT_TRUE(game().combat.isEarthDestroyed);
    EXPECT_FALSE(planet.object().activeSelf());
    EXPECT_EQ(played("ed"), 1);
    for (const char* control : controls) EXPECT_EQ(rt.findByName(control), nullptr) << control << " still shown";
    EXPECT_NE(rt.findByName(templates::PlanetExplosion), nullptr);
    // The attackers are gone and none was counted as a kill.
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(rt.findWithTag("Diamond"), nullptr);
    EXPECT_EQ(game().record.asteroidesDestruidos, 0);
}

INSTANTIATE_TEST_SUITE_P(Attackers, PlanetHits,
                         ::testing::Values(HitCase{templates::GreenAsteroid, 10}, HitCase{templates::FixtureDiamond, 5}),
                         [](const auto& info) { return std::string(info.param.toDestroy == 10 ? "Asteroids" : "Diamonds"); });

struct FailCase {
    int scene;
    double delay;
};

class FailedScreenDelay : public PlanetTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedScreenDelay, FollowsTheDestructionAfterTheScenesDelay) {
    enter(GetParam().scene);
    hits(templates::GreenAsteroid, 10);
    // The planet goes down somewhere within the two frames that hits runs, so the exact time comes
    // from the log.
    double destroyedAt = loggedAt("Earth Destroyed");
    ASSERT_GT(destroyedAt, 0);
    // Brackets the delay: nothing may have loaded about 0.1 seconds before it is up, and 0.2
    // seconds later the scene must be there. The frames already run by hits fit within that
    // margin.
    seconds(GetParam().delay - 0.1);
    EXPECT_LT(failedSceneAt(), 0);
    seconds(0.2);
    EXPECT_NEAR(failedSceneAt() - destroyedAt, GetParam().delay, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FailedScreenDelay,
                         ::testing::Values(FailCase{15, DefendedPlanet::kFailedDelay},
                                           FailCase{37, DefendedPlanet::kBossFailedDelay}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene); });

// platinumAfter and repairsCounted differ for a free repair, which mends but neither costs nor
// counts.
struct RepairCase {
    const char* name;
    int scene;
    int platinum;
    bool repaired;
    int platinumAfter;
    int repairsCounted;
};

class RepairTest : public PlanetTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, TheRepairButtonMendsForPlatinumOrFreeInTheTutorial) {
    const RepairCase& c = GetParam();
    DefendedPlanet& planet = enter(c.scene);
    game().record.platino = c.platinum;
    // Three asteroids take the health from 100 to 70, so there is something to mend.
    hits(templates::GreenAsteroid, 3);
    ASSERT_TRUE(rt.findByName(CombatScene::kRepairButton)->get<kv::Button>()->press());
    EXPECT_EQ(planet.health, c.repaired ? DefendedPlanet::kDefaultHealth : 70);
    EXPECT_EQ(game().record.platino, c.platinumAfter);
    EXPECT_EQ(game().record.reparacionesRealizadas, c.repairsCounted);
    EXPECT_EQ(played("wrench"), c.repaired ? 1 : 0);
    frames(1);
    kv::Object* balance = rt.findByName(CombatScene::kPlatinumAmount);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->get<kv::Text>()->text, std::to_string(c.platinumAfter)) << "the level shows the balance left";
    // The fallback of -1 cannot be a real balance, so reading it back means that nothing was
    // saved.
    int stored = rt.prefs().getInt("platino", -1);
    EXPECT_EQ(stored, c.repairsCounted ? c.platinumAfter : -1) << "only a paid repair saves";
}

// The first two cases sit on either side of the price of 1000: 990 buys nothing and keeps its 990,
// while 1000 buys the repair and leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Purses, RepairTest,
    ::testing::Values(RepairCase{"NotEnough", kEarthLevel3, 990, false, 990, 0},
                      RepairCase{"JustEnough", kEarthLevel3, 1000, true, 0, 1},
                      RepairCase{"FreeInTheTutorial", 8, 0, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanetTest, NoRepairAtFullHealth) {
    enter(kEarthLevel2);
    // The result of the press is not looked at; the untouched balance and the missing sound show
    // that nothing was sold.
    rt.findByName(CombatScene::kRepairButton)->get<kv::Button>()->press();
    EXPECT_EQ(game().record.platino, 5000);
    EXPECT_EQ(played("wrench"), 0);
}

TEST_F(PlanetTest, ABossLaserAtThirtyHealthBurnsThreeTicks) {
    DefendedPlanet& planet = enter(kEarthLevel2);
    planet.health = 30;
    // The first tick falls on contact and the others half a second apart, at 10 health each: 30
    // goes to 20 at once, to 10 after 0.5 seconds and to 0 after 1.
    toucher("BossLaser", {0, 0, -0.5f});
    frames(1);
    double touchedAt = loggedAt("Recibiendo dano");
    ASSERT_GT(touchedAt, 0);
    EXPECT_EQ(planet.health, 20);
    seconds(0.5);
    EXPECT_EQ(planet.health, 10);
    seconds(0.5);
    EXPECT_EQ(planet.health, 0);
    EXPECT_FLOAT_EQ(planet.timeDamageBoss1, 2.0f);
    // The planet is switched off by the next frame, not necessarily in the one where its health
    // reaches 0.
    frames(1);
    EXPECT_FALSE(planet.object().activeSelf());
    EXPECT_EQ(planet.health, 0) << "a destroyed planet keeps no health";
    // Only three of a full burn's eight ticks were needed, so a burn that went on would still have
    // ticks due in this time and take the health below 0.
    seconds(2);
    EXPECT_EQ(planet.health, 0) << "the burn ended with the planet";
}

TEST_F(PlanetTest, OverlappingBurnsShareTheirTime) {
    DefendedPlanet& planet = enter(kEarthLevel2);
    // Far more health than the burns can take, so the planet outlives them and all their ticks can
    // be counted.
    planet.health = 1000;
    // A lone burn costs eight ticks; two begun together restart one clock
    // and use it up twice as fast: nine ticks in all.
    toucher("BossLaser", {0, 0, -0.5f});
    toucher("BossLaser", {0, 0, -0.5f});
    // Eight ticks half a second apart span 3.5 seconds, so even a lone burn would be over by now.
    seconds(5);
    EXPECT_EQ(planet.health, 1000 - 9 * DefendedPlanet::kBurnDamage);
}

// The bar at the top and the gauge at the bottom follow one colour rule:
// 70-100 green, 40-69 yellow, below 40 red.
TEST_F(PlanetTest, BothHealthDisplaysTakeTheSameColourAtEveryHealth) {
    const kv::Color kRed = kv::Color::bytes(255, 0, 0);
    struct Case {
        int health;
        kv::Color colour;
    };
    // Both sides of each border are tried, 70 and 69, then 40 and 39, to catch a comparison that
    // is off by one.
    const Case cases[] = {{100, kGreen}, {70, kGreen}, {69, kYellow}, {65, kYellow}, {61, kYellow},
                          {40, kYellow}, {39, kRed},   {31, kRed},    {1, kRed}};
    DefendedPlanet& planet = enter(kEarthLevel2);
    for (const Case& c : cases) {
        // Health is set directly, without a hit, so both displays must work out their colour from
        // its present value.
        planet.health = c.health;
        frames(1);
        EXPECT_EQ(bar().color, c.colour) << "health " << c.health;
        EXPECT_EQ(slider().fillColor, c.colour) << "health " << c.health;
        EXPECT_EQ(slider().value(), c.health);
    }
    planet.health = 65;
    frames(1);
    // The bar eases towards the health rather than jumping.
    EXPECT_GT(bar().fillAmount, 0.65f);
    seconds(3);
    EXPECT_NEAR(bar().fillAmount, 0.65f, 0.01f);
}

TEST_F(PlanetTest, ADeadPlanetShowsAnEmptyRedBar) {
    DefendedPlanet& planet = enter(kEarthLevel2);
    // Less than the 10 that an asteroid takes, so the last hit overshoots and the health must
    // still end at 0, not at -5.
    planet.health = 5;
    seconds(2);
    hits(templates::GreenAsteroid, 1);
    ASSERT_TRUE(game().combat.isEarthDestroyed);
    seconds(1);
    EXPECT_EQ(planet.health, 0);
    // Compared exactly, unlike the eased fill in the test above: a bar that only came close to
    // empty would fail.
    EXPECT_EQ(bar().fillAmount, 0.f);
    EXPECT_EQ(bar().color, kv::Color::bytes(255, 0, 0));
}

TEST_F(PlanetTest, TheMoonCirclesThePlanetAndFlickersWhenAnAsteroidCrossesIt) {
    enter(kEarthLevel2, 5);
    kv::Object* moon = rt.findWithTag("RotatingMoon");
    ASSERT_NE(moon, nullptr);
    kv::Vec3 from = moon->position();
    seconds(1);
    EXPECT_NEAR(moon->position().xy().length(), CombatScene::kMoonOrbit, 1e-3);
    // The angle between two directions from the planet lies between 0 and 180 degrees, so this
    // measures how far the moon went but not which way round.
    float turned = std::acos(kv::Vec2::dot(from.xy().normalized(), moon->position().xy().normalized())) * kv::kRadToDeg;
    // One second holds 50 physics steps, and the moon turns by a fixed angle in each.
    EXPECT_NEAR(turned, 50 * CombatScene::kMoonDegreesPerStep, 0.5f);
    rt.spawn(templates::RedAsteroid, moon->position());
    frames(2);
    EXPECT_TRUE(moon->get<kv::Animator>()->getBool("IsDamaged"));
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr);
    // The flicker ends by itself: nothing here resets the flag, and it must be down again within
    // these 0.2 seconds.
    seconds(0.2);
    EXPECT_FALSE(moon->get<kv::Animator>()->getBool("IsDamaged"));
}

}  // namespace
