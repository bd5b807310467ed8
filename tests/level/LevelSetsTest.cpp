// The levels as authored: each harder than the one before, from Earth through
// the Moon, Mars, Callisto and Kepler-186f to Gliese 581d; where a level may
// carry its own template sets; Mars' selection choosing its tables; and the
// equipped skin's look in what flies.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "LevelFixture.h"
#include "content/Tags.h"
#include "enemies/Asteroid.h"
#include "enemies/AsteroidKind.h"
#include "enemies/Capsule.h"
#include "enemies/CallistoDrone.h"
#include "level/EarthWave01Spawner.h"
#include "level/DiamondDebrisSpawner.h"
#include "level/LevelData.h"
#include "level/WorldSpawner.h"
#include "level/WorldTraits.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CombatTemplates.h"
#include "scenes/LevelScenes.h"
#include "scenes/SceneCatalogue.h"
#include "store/TempDir.h"

namespace {

class LevelSetsTest : public LevelTest {
protected:
    LevelSetsTest() { registerTemplates(rt); }
    LevelData::TemplateCheck templates() const {
        return [this](const std::string& n) { return rt.hasTemplate(n); };
    }
};

// What a level asks of a player: attackers, taps they take (the shooters of
// the later worlds count the taps that destroy them), how fast they come,
// and the diamonds and debris of the second spawner.
struct Demand {
    int waves = 0;
    int attackers = 0;
    double tapsPerAttacker = 0;
    double fastestRate = 0;
    int debrisPieces = 0;
    double debrisSetTaps = 0;  // on average, over the second spawner's set
};

// Taps that destroy a drone or a capsule among the rocks.
const std::map<std::string, int> kShooterTaps = {{templates::CallistoDrone, CallistoDrone::kHealth / CallistoDrone::kTapDamage},
                                                 {templates::Capsule, Capsule::kHealth / Capsule::kTapDamage}};
// Taps to clear one of the second spawner's attackers: a big debris breaks into two small ones.
const std::map<std::string, int> kDebrisSetTaps = {{templates::Diamond, 20}, {templates::BigDebris, 6 + 2 * 2},
                                                 {templates::SmallDebris, 2}};

Demand demandOf(const WorldLevelData& world, const LevelTables& t) {
    Demand d;
    d.waves = static_cast<int>(t.waves.size());
    for (const Wave& w : t.waves) {
        d.attackers += w.count;
        d.fastestRate = std::max(d.fastestRate, static_cast<double>(w.rate));
    }
    const std::vector<std::string> set = t.enemiesBySkin.value_or(world.enemiesBySkin)[0];
    for (const std::string& name : set) {
        for (const AsteroidKind& k : kAsteroidKinds)
            if (name == k.className) d.tapsPerAttacker += k.tapsToDestroy;
        if (auto shooter = kShooterTaps.find(name); shooter != kShooterTaps.end()) d.tapsPerAttacker += shooter->second;
    }
    d.tapsPerAttacker /= static_cast<double>(set.size());
    if (t.debris) {
        for (const Wave& w : t.debris->waves) d.debrisPieces += w.count;
        for (const std::string& name : t.debris->enemies) d.debrisSetTaps += kDebrisSetTaps.at(name);
        d.debrisSetTaps /= static_cast<double>(t.debris->enemies.size());
    }
    return d;
}

// Each level asks more than the one before, and the first level of a world
// more than the last of the world before it. The second spawner's demand
// grows within a world: the Moon's waits for every diamond, while from Mars on
// a wave of it is over once either diamonds or debris are gone, and each
// world mixes its own set, so the worlds' sets do not compare.
TEST_F(LevelSetsTest, EveryLevelAsksMoreThanTheOneBefore) {
    std::optional<Demand> before;
    for (World w : {World::Earth, World::Moon, World::Mars, World::Callisto, World::Kepler186f, World::Gliese581d}) {
        std::string error;
        auto data = LevelData::load(w, LevelData::pathFor(w, LevelData::directory()), templates(), error);
        ASSERT_TRUE(data) << error;
        bool firstOfWorld = true;
        for (const LevelTables& t : data->levels) {
            SCOPED_TRACE(testing::Message() << data->file << " level " << t.level);
            Demand now = demandOf(*data, t);
            if (before) {
                EXPECT_GE(now.waves, before->waves);
                EXPECT_GT(now.attackers, before->attackers);
                EXPECT_GE(now.tapsPerAttacker, before->tapsPerAttacker);
                EXPECT_GT(now.fastestRate, before->fastestRate);
                if (!firstOfWorld) {
                    EXPECT_GE(now.debrisPieces, before->debrisPieces);
                    EXPECT_GE(now.debrisSetTaps, before->debrisSetTaps);
                }
            }
            before = now;
            firstOfWorld = false;
        }
    }
}

TEST_F(LevelSetsTest, ALevelSceneSpawnsFromItsOwnSets) {
    TempDir dir;
    nlohmann::json earth = nlohmann::json::parse(std::ifstream(LevelData::pathFor(World::Earth, LevelData::directory())));
    nlohmann::json& level2 = earth["levels"][0];
    ASSERT_EQ(level2["level"], 2);
    level2["enemiesToUse"] = {"AsteroideRojoS"};
    level2["enemiesBySkin"] = nlohmann::json::array();
    for (int slot = 0; slot < Player::kEquippableSkins; ++slot) level2["enemiesBySkin"].push_back({"AsteroideRojoS"});
    earth["levels"][1].erase("enemiesToUse");
    earth["levels"][1].erase("enemiesBySkin");
    std::ofstream(LevelData::pathFor(World::Earth, dir.path().string())) << earth.dump();

    enterScene(9, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Earth, 9, dir.path().string()); });
    frames(1);
    EXPECT_EQ(rt.findComponent<EarthWave01Spawner>()->enemiesToUse, std::vector<std::string>{"AsteroideRojoS"});
    enterScene(10, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Earth, 10, dir.path().string()); });
    frames(1);
    EXPECT_EQ(rt.findComponent<EarthWave01Spawner>()->enemiesToUse, earth["enemiesBySkin"][0].get<std::vector<std::string>>())
        << "a level without sets of its own takes the world's";
}

// The one scene of Mars, Callisto, Kepler-186f and Gliese 581d plays the
// tables of the level chosen on the world's level select, and its placed
// tables with no level chosen.
struct SharedScene {
    World world;
    int CrossSceneState::*selection;
    int build;
};

class SharedSceneTest : public LevelSetsTest, public ::testing::WithParamInterface<SharedScene> {};

TEST_P(SharedSceneTest, TheWorldsSceneRunsTheChosenLevelsTables) {
    const SharedScene c = GetParam();
    std::string error;
    auto data = LevelData::load(c.world, LevelData::pathFor(c.world, LevelData::directory()), templates(), error);
    ASSERT_TRUE(data) << error;
    auto counts = [](const std::vector<Wave>& waves) {
        std::vector<std::pair<int, float>> out;
        for (const Wave& w : waves) out.emplace_back(w.count, w.rate);
        return out;
    };
    for (int selected : {1, 8, 14, 0}) {
        SCOPED_TRACE(testing::Message() << data->file << " level selected " << selected);
        game().crossSceneValues.*c.selection = selected;
        enterScene(c.build, [&c](kv::Runtime& r) { LevelScenes::assemble(r, c.world, c.build, LevelData::directory()); });
        const LevelTables& chosen = selected ? *data->level(selected) : *data->placed;
        EXPECT_EQ(counts(rt.findComponent<WorldSpawner>()->waves), counts(chosen.waves));
        EXPECT_EQ(counts(rt.findComponent<DiamondDebrisSpawner>()->waves), counts(chosen.debris->waves));
        EXPECT_EQ(rt.findComponent<DiamondDebrisSpawner>()->enemies, chosen.debris->enemies);
    }
    EXPECT_NE(counts(data->level(1)->waves), counts(data->level(14)->waves)) << "the levels differ";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWorldWithOneScene, SharedSceneTest,
    ::testing::Values(SharedScene{World::Mars, &CrossSceneState::marsLevelSelected, scene::MarsLevels},
                      SharedScene{World::Callisto, &CrossSceneState::callistoLevelSelected, scene::CallistoLevels},
                      SharedScene{World::Kepler186f, &CrossSceneState::kepler186fLevelSelected, scene::KeplerLevels},
                      SharedScene{World::Gliese581d, &CrossSceneState::gliese581dLevelSelected, scene::GlieseLevels}),
    [](const auto& info) { return std::string(worldTraits(info.param.world).name); });

// The equipped skin is what flies: each slot's set spawns rocks of that skin's
// look, in its shade for each kind, leaving that look's remains.
class SkinLookTest : public LevelSetsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinLookTest, TheEquippedSkinsSetSpawnsItsLook) {
    const int slot = GetParam();
    for (int n = 0; n < Player::kEquippableSkins; ++n) Player::skinSlot(game().record, n) = n == slot ? Player::kSkinEquipped : 0;
    const int build = LevelData::sceneOfLevel(World::Earth, kWaveLevelsPerWorld);  // every kind flies there
    enterScene(build, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Earth, build, LevelData::directory()); });
    ASSERT_TRUE(runUntil([&] { return rt.findAllWithTag(tag::Enemy).size() >= 5; }, 40));

    for (kv::Object* o : rt.findAllWithTag(tag::Enemy)) {
        SCOPED_TRACE(o->name);
        const auto* kind = std::find(std::begin(templates::AsteroidBySkin[slot]), std::end(templates::AsteroidBySkin[slot]), o->name);
        ASSERT_NE(kind, std::end(templates::AsteroidBySkin[slot])) << "not a rock of skin " << slot;
        const auto c = static_cast<AsteroidColour>(kind - std::begin(templates::AsteroidBySkin[slot]));
        EXPECT_EQ(o->get<Asteroid>()->remains, CombatTemplates::remainsOf(slot, c));
        const kv::Color shade = CombatTemplates::colourOf(slot, c);
        const auto& shapes = o->get<kv::ShapeRenderer>()->shapes;
        EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const kv::Shape& s) {
            return s.glow.r == shade.r && s.glow.g == shade.g && s.glow.b == shade.b;
        })) << "drawn in its skin's shade of the kind";
    }
    // The kinds stay apart within the skin.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(CombatTemplates::colourOf(slot, AsteroidColour(a)), CombatTemplates::colourOf(slot, AsteroidColour(b)));
}

INSTANTIATE_TEST_SUITE_P(EverySlot, SkinLookTest, ::testing::Range(0, Player::kEquippableSkins));

TEST_F(LevelSetsTest, LevelsSharingOneSceneCannotHaveTheirOwnSets) {
    TempDir dir;
    nlohmann::json mars = nlohmann::json::parse(std::ifstream(LevelData::pathFor(World::Mars, LevelData::directory())));
    mars["levels"][3]["enemiesToUse"] = mars["enemiesToUse"];
    std::string path = LevelData::pathFor(World::Mars, dir.path().string());
    std::ofstream(path) << mars.dump();
    std::string error;
    EXPECT_FALSE(LevelData::load(World::Mars, path, templates(), error));
    EXPECT_EQ(error, path + ": levels[3].enemiesToUse: only levels with a scene of their own have their own template sets");
}

}  // namespace
