/*
 * Drives the wave spawners inside a simulated game and checks what they did from the recorded
 * trace of spawns, removals and log lines, together with the spawner's state. A test builds its
 * spawner in the callback given to enterScene, then steps time with frames, seconds or runUntil.
 * The Earth tests follow one cycle: countdown, timed spawns, waiting with periodic searches for
 * attackers, then the next wave or the end of the table. The parameterized suites cover the
 * choices around that cycle: which template set an equipped skin selects, which tables a Mars
 * level selects, and when a field of diamonds and debris counts as cleared.
 */
#include <ostream>
#include <string>
#include <vector>
#include "LevelFixture.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "level/WorldTraits.h"
#include "level/EarthWave01Spawner.h"
#include "level/MoonDebrisSpawner.h"
#include "level/MarsDebrisSpawner.h"
#include "level/GlieseDebrisSpawner.h"
#include "level/MarsWave01Spawner.h"
#include "platform/core/Random.h"

namespace {

using WaveSpawnerTest = LevelTest;
constexpr int kEarthLevel2 = scene::FirstEarthWave;

// Builds a spawner that works without level data: one spawn point, and the same attacker both in
// enemiesToUse and in the per-skin sets, so the spawned template does not depend on the equipped
// skin. Tests that care about the template overwrite these fields afterwards. The returned
// reference is to the component inside the runtime, which is why tests can keep its address.
EarthWave01Spawner& earthSpawner(kv::Runtime& r, std::vector<Wave> waves) {
    auto& s = r.create("WaveSpawner").add<EarthWave01Spawner>();
    s.waves = std::move(waves);
    s.spawnPoints = {{5, 0, 0}};
    s.enemiesToUse = {templates::FixtureAttacker};
    for (auto& set : s.enemies) set = {templates::FixtureAttacker};
    return s;
}

// Rate is spawns per second, so rate 2 gives a gap of 1 / 2 = 0.5 s. The gap also follows the last
// spawn: three enemies appear at t0, t0 + 0.5 and t0 + 1.0, and the state turns to WAITING at t0 +
// 1.5.
TEST_F(WaveSpawnerTest, WaveOfThreeAtRateTwoSpawnsEveryHalfSecondThenWaits) {
    EarthWave01Spawner* s = nullptr;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) { s = &earthSpawner(r, {{"Tres", 3, 2}, {"Luego", 1, 1}}); });
    ASSERT_TRUE(runUntil([&] { return s->state == SpawnState::WAITING; }, 10));
    double waitingAt = now();
    auto spawns = kv::Trace::get().ofKind("spawn");
    ASSERT_EQ(spawns.size(), 3u);
    double t0 = spawns[0].t;
    // The first wave has to wait out a full countdown too. The countdown is consumed in frame
    // steps, hence the tolerance in frames, while the gaps below are measured from the first spawn
    // and can be held much tighter.
    EXPECT_NEAR(t0, WaveSpawner::kDefaultTimeBetweenWaves, 2 * kFrame);
    EXPECT_NEAR(spawns[1].t - t0, 0.5, 1e-6);
    EXPECT_NEAR(spawns[2].t - t0, 1.0, 1e-6);
    EXPECT_NEAR(waitingAt - t0, 1.5, 1e-6);
    EXPECT_TRUE(kv::Trace::get().hasLog("Spawning Wave: Tres"));
}

TEST_F(WaveSpawnerTest, NoWaveStartsWhileAttackersRemain) {
    EarthWave01Spawner* s = nullptr;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) { s = &earthSpawner(r, {{"Uno", 1, 1}, {"Dos", 1, 1}}); });
    ASSERT_TRUE(runUntil([&] { return spawnsOf(tag::Enemy) == 1; }));
    // Long enough for a second wave to show up if the countdown alone decided when it starts.
    seconds(20);
    EXPECT_EQ(spawnsOf(tag::Enemy), 1u);
    EXPECT_EQ(s->state, SpawnState::WAITING);
    // The countdown has already run out, so it is the WAITING state and not the timer that holds
    // "Dos" back.
    EXPECT_LE(s->waveCountdown, 0);

    removeAll(tag::Enemy);
    double removedAt = now();
    ASSERT_TRUE(runUntil([] { return kv::Trace::get().hasLog("Wave Completed!"); }, 2));
    double completedAt = now();
    // Removal is noticed only by a search, so completion may lag it by up to one search interval
    // plus the frame that handles it.
    EXPECT_LE(completedAt - removedAt, WaveSpawner::kSearchInterval + kFrame) << "searched once a second";
    ASSERT_TRUE(runUntil([&] { return spawnsOf(tag::Enemy) == 2; }, 7));
    // The pause before the next wave is counted from the completed search, not from the moment the
    // last attacker went away.
    EXPECT_NEAR(now() - completedAt, WaveSpawner::kDefaultTimeBetweenWaves, 2 * kFrame);
}

// An attacker that removes itself in its own every-frame handler, which runs
// after the spawner's, in the frame of the spawner's first search (as a
// tapped-out asteroid does): waiting frames are counted from the first.
class GoneAtTheFirstSearch : public kv::Component {
public:
    // Frames before the spawner reaches WAITING are not counted, so the count starts together with
    // the spawner's own search timer.
    void update() override {
        auto* s = runtime().findComponent<EarthWave01Spawner>();
        if (!s || s->state != SpawnState::WAITING) return;
        if (++waited_ == firstSearchFrame()) object().destroy();
    }

private:
    // Repeats the countdown as float subtraction instead of dividing the interval by the frame
    // time. For an interval of one second that is about 60 steps, but rounding decides whether a
    // tiny remainder needs one more, and being a single frame off would put the removal before or
    // after the wrong search.
    static int firstSearchFrame() {
        float left = WaveSpawner::kSearchInterval;
        int n = 0;
        for (; left > 0; ++n) left -= static_cast<float>(1.0 / 60.0);
        return n;
    }
    int waited_ = 0;
};

// The spawner searches first and still sees the attacker; the attacker destroys itself later in
// that same frame. Completion must therefore come a whole interval after the removal. Had the
// attacker gone one frame earlier, the gap would be about one frame and the last check would fail.
TEST_F(WaveSpawnerTest, AnAttackerRemovedInTheFrameOfASearchCountsForThatSearch) {
    rt.registerTemplate("Goner", [](kv::Object& o) {
        o.tag = tag::Enemy;
        o.add<GoneAtTheFirstSearch>();
    });
    enterScene(kEarthLevel2, [&](kv::Runtime& r) {
        auto& s = earthSpawner(r, {{"Uno", 1, 1}, {"Dos", 1, 1}});
        // Replaces only the per-skin sets. enemiesToUse still holds the fixture's attacker, so
        // "Goner" appears only if the player's record has a skin equipped.
        for (auto& set : s.enemies) set = {"Goner"};
    });
    ASSERT_TRUE(runUntil([] { return kv::Trace::get().hasLog("Wave Completed!"); }, 12));
    auto removals = kv::Trace::get().ofKind("remove");
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_NEAR(now() - removals[0].t, WaveSpawner::kSearchInterval, 1.5 * kFrame) << "the wave closes at the next search";
}

TEST_F(WaveSpawnerTest, OneWaveTableEndsWithoutAnotherWave) {
    // A destroyed planet keeps the level from paying and leaving, so the spawner stays on.
    game().combat.isEarthDestroyed = true;
    EarthWave01Spawner* s = nullptr;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) { s = &earthSpawner(r, {{"Solo", 1, 1}}); });
    ASSERT_TRUE(runUntil([&] { return spawnsOf(tag::Enemy) == 1; }));
    removeAll(tag::Enemy);
    // Emptying the field after the last row ends the table at the next search, so three seconds
    // are ample.
    ASSERT_TRUE(runUntil([&] { return s->state == SpawnState::WAVES_COMPLETED; }, 3));
    EXPECT_TRUE(kv::Trace::get().hasLog("Siguiente escena"));
    // Other tests here see a first spawn within 7 seconds, so 15 would reveal a table that wrapped
    // round and started again.
    seconds(15);
    EXPECT_EQ(s->state, SpawnState::WAVES_COMPLETED);
    EXPECT_EQ(spawnsOf(tag::Enemy), 1u);
    EXPECT_FALSE(s->rewardGiven);
}

// Predicts the spawner's choices by making the same draws from the same seed. The order matters
// because both draws advance one generator: template first would give a different pair for the
// same seed, and so change seeded runs.
TEST_F(WaveSpawnerTest, SpawnPointIsDrawnBeforeTheTemplate) {
    std::vector<std::string> set;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        rt.registerTemplate(name, [](kv::Object& o) { o.tag = tag::Enemy; });
        set.push_back(name);
    }
    EarthWave01Spawner* s = nullptr;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) { s = &earthSpawner(r, {{"W", 1, 1}}); });
    s->spawnPoints = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // Several seeds are tried because one could agree by chance: there are only 3 * 5 = 15
    // combinations.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        kv::Random::seed(seed);
        // The upper bound is exclusive: 0 to 2 index the three points, and 0 to 4 below the five
        // names.
        int point = kv::Random::range(0, 3);
        int pick = kv::Random::range(0, 5);
        // Seeding again rewinds the generator, so SpawnEnemy draws the numbers just predicted.
        kv::Random::seed(seed);
        kv::Trace::get().clear();
        s->SpawnEnemy(set);
        auto spawns = kv::Trace::get().ofKind("spawn");
        ASSERT_EQ(spawns.size(), 1u);
        EXPECT_EQ(spawns[0].str("name"), set[pick]) << "seed " << seed;
        EXPECT_FLOAT_EQ(spawns[0].fields["x"].get<float>(), s->spawnPoints[point].x) << "seed " << seed;
    }
}

// A template with points of its own comes in only there; the rest keep the spawner's points.
TEST_F(WaveSpawnerTest, ATemplateWithPointsOfItsOwnSpawnsOnlyThere) {
    for (const char* name : {"Rock", "Shooter"}) rt.registerTemplate(name, [](kv::Object& o) { o.tag = tag::Enemy; });
    EarthWave01Spawner* s = nullptr;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) { s = &earthSpawner(r, {{"W", 1, 1}}); });
    s->spawnPoints = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // The two kinds of point differ in height, 9 here against 0 for the shared ones, so y alone
    // tells which list a spawn used.
    s->spawnPointsOf["Shooter"] = {{-1, 9, 0}, {1, 9, 0}};
    kv::Trace::get().clear();
    for (int i = 0; i < 60; ++i) s->SpawnEnemy({"Rock", "Shooter"});
    int shooters = 0;
    for (auto& e : kv::Trace::get().ofKind("spawn")) {
        const float y = e.fields["y"].get<float>();
        if (e.str("name") == "Shooter") {
            ++shooters;
            EXPECT_FLOAT_EQ(y, 9);
        } else {
            EXPECT_FLOAT_EQ(y, 0);
        }
    }
    // With an even choice between two templates, 60 draws give about 30 shooters. The wide bounds
    // show that having its own points neither excludes nor favours a template, without failing on
    // ordinary luck.
    EXPECT_GT(shooters, 10);
    EXPECT_LT(shooters, 50);
}

// The wave still runs its course without points: two attempts at rate 4 take half a second, then
// the spawner waits as usual with nothing spawned.
TEST_F(WaveSpawnerTest, NoSpawnPointsIsReportedAndSpawnsNothing) {
    EarthWave01Spawner* s = nullptr;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) {
        s = &earthSpawner(r, {{"Nada", 2, 4}});
        // Cleared during setup so that the list is already empty when the first frame runs and the
        // message is due.
        s->spawnPoints.clear();
    });
    frames(1);
    EXPECT_TRUE(kv::Trace::get().hasLog("No spawn points referenced."));
    ASSERT_TRUE(runUntil([&] { return s->state == SpawnState::WAITING; }, 7));
    EXPECT_EQ(spawnsOf(tag::Enemy), 0u);
}

struct SkinCase {
    std::vector<int> equipped;  // slots holding 2
    std::string expected;
};

class SkinSetTest : public LevelTest, public ::testing::WithParamInterface<SkinCase> {};

// Gives each slot a set with its own template name, so the name of the first spawn reveals which
// set was chosen. With nothing equipped the spawner falls back on enemiesToUse, here "Placed".
TEST_P(SkinSetTest, EquippedSkinChoosesTheTemplateSet) {
    for (const char* name : {"Set0", "Set1", "Set2", "Set3", "Set4", "Set5", "Placed"})
        rt.registerTemplate(name, [](kv::Object& o) { o.tag = tag::Enemy; });
    game().record.skin0 = 1;  // owned but not equipped
    // Must follow the line above: for the case with slot 0 equipped, this overwrites the 1 with
    // the equipped value.
    for (int slot : GetParam().equipped) Player::skinSlot(game().record, slot) = Player::kSkinEquipped;
    enterScene(kEarthLevel2, [&](kv::Runtime& r) {
        auto& s = earthSpawner(r, {{"W", 1, 1}});
        s.enemiesToUse = {"Placed"};
        for (int slot = 0; slot < Player::kEquippableSkins; ++slot) s.enemies[slot] = {"Set" + std::to_string(slot)};
    });
    ASSERT_TRUE(runUntil([&] { return spawnsOf(tag::Enemy) == 1; }, 7));
    EXPECT_EQ(kv::Trace::get().ofKind("spawn")[0].str("name"), GetParam().expected);
}

// With slots 1 and 4 both equipped, slot 4 decides.
INSTANTIATE_TEST_SUITE_P(Slots, SkinSetTest,
                         ::testing::Values(SkinCase{{3}, "Set3"}, SkinCase{{0}, "Set0"}, SkinCase{{5}, "Set5"},
                                           SkinCase{{1, 4}, "Set4"}, SkinCase{{}, "Placed"}));

struct SelectionCase {
    int selected;
    std::string waves;    // name of the world spawner's first wave after creation
    std::string special;  // ... and of the diamond-and-debris spawner's
    std::string set;
};

class LevelSelectionTest : public LevelTest, public ::testing::WithParamInterface<SelectionCase> {};

// The selection has to be stored before the scene is entered, since the tables are checked without
// stepping a frame. Levels count from 1 and the arrays from 0, so selection 3 takes index 2,
// filled with "mars3". Selections 0 and 15 lie outside 1 to 14 and leave the placed tables alone.
TEST_P(LevelSelectionTest, MarsSelectionChoosesTheTablesOnCreation) {
    game().crossSceneValues.marsLevelSelected = GetParam().selected;
    MarsWave01Spawner* world = nullptr;
    MarsDebrisSpawner* debris = nullptr;
    enterScene(scene::MarsLevels, [&](kv::Runtime& r) {
        world = &r.create("WaveSpawner").add<MarsWave01Spawner>();
        debris = &r.create("DiamondSpawner").add<MarsDebrisSpawner>();
        world->waves = {{"placed", 1, 1}};
        debris->waves = {{"placed special", 1, 1}};
        debris->enemies = {"placed set"};
        for (int k = 1; k <= kWaveLevelsPerWorld; ++k) {
            world->levelWaves[k - 1] = {{"mars" + std::to_string(k), 1, 1}};
            debris->specialWave[k - 1] = {{"specialWave" + std::to_string(k), 1, 1}};
            debris->enemiesWave[k - 1] = {"enemiesWave" + std::to_string(k)};
        }
    });
    EXPECT_EQ(world->waves.at(0).name, GetParam().waves);
    EXPECT_EQ(debris->waves.at(0).name, GetParam().special);
    EXPECT_EQ(debris->enemies.at(0), GetParam().set);
}

INSTANTIATE_TEST_SUITE_P(Selections, LevelSelectionTest,
                         ::testing::Values(SelectionCase{3, "mars3", "specialWave3", "enemiesWave3"},
                                           SelectionCase{1, "mars1", "specialWave1", "enemiesWave1"},
                                           SelectionCase{14, "mars14", "specialWave14", "enemiesWave14"},
                                           SelectionCase{0, "placed", "placed special", "placed set"},
                                           SelectionCase{15, "placed", "placed special", "placed set"}));

struct FieldCase {
    bool mars;  // Mars waits while both kinds remain; the Moon while a diamond does
    int diamonds;
    int debris;
    bool cleared;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter readably when a case
// fails.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << (c.mars ? "Mars" : "Moon") << " diamonds " << c.diamonds << " debris " << c.debris;
}

class DiamondSearchTest : public LevelTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(DiamondSearchTest, WaveClearsByTheWorldsRule) {
    const auto& c = GetParam();
    DiamondDebrisSpawner* s = nullptr;
    enterScene(c.mars ? scene::MarsLevels : scene::FirstMoonWave, [&](kv::Runtime& r) {
        if (c.mars) s = &r.create("DiamondSpawner").add<MarsDebrisSpawner>();
        else s = &r.create("DiamondSpawner").add<MoonDebrisSpawner>();
        // A wave of zero enemies reaches WAITING without adding anything, so the field holds just
        // what the test places.
        s->waves = {{"empty", 0, 1}};
        s->spawnPoints = {{5, 0, 0}};
        s->enemies = {templates::FixtureDiamond};
    });
    for (int i = 0; i < c.diamonds; ++i) rt.spawn(templates::FixtureDiamond, {0, 6, 0});
    for (int i = 0; i < c.debris; ++i) rt.spawn(templates::FixtureDebris, {0, -6, 0});
    ASSERT_TRUE(runUntil([&] { return s->state == SpawnState::WAITING; }, 6));
    // Slightly more than one interval, so that at least one search has taken place.
    seconds(WaveSpawner::kSearchInterval + 0.1);
    EXPECT_EQ(s->state == SpawnState::WAVES_COMPLETED, c.cleared);
    // The spawner's state and the world's completion flag must agree, whether or not the field was
    // cleared.
    bool flag = *debrisComplete(game(), c.mars ? World::Mars : World::Moon);
    EXPECT_EQ(flag, c.cleared);
}

// One diamond with no debris separates the two rules: it clears on Mars and blocks on the Moon.
INSTANTIATE_TEST_SUITE_P(Fields, DiamondSearchTest,
                         ::testing::Values(FieldCase{true, 1, 0, true}, FieldCase{true, 0, 1, true},
                                           FieldCase{true, 1, 1, false}, FieldCase{true, 0, 0, true},
                                           FieldCase{false, 1, 0, false}, FieldCase{false, 0, 1, true}));

}  // namespace
