// The Earth levels as authored: each its own attacker mix, each harder than
// the one before; where a level may carry its own template sets; and the
// equipped skin's look in what flies.
#include <algorithm>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include "LevelFixture.h"
#include "content/Tags.h"
#include "enemies/Asteroid.h"
#include "enemies/AsteroidKind.h"
#include "level/EWave01Spawner.h"
#include "level/LevelData.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CombatTemplates.h"
#include "scenes/LevelScenes.h"
#include "store/TempDir.h"

namespace {

class LevelSetsTest : public LevelTest {
protected:
    LevelSetsTest() { CombatTemplates::registerAll(rt); }
    LevelData::TemplateCheck templates() const {
        return [this](const std::string& n) { return rt.hasTemplate(n); };
    }
};

// What a level asks of a player: attackers, taps they take, how fast they come.
struct Demand {
    int waves = 0;
    int attackers = 0;
    double tapsPerAttacker = 0;
    double fastestRate = 0;
};

Demand demandOf(const LevelTables& t) {
    Demand d;
    d.waves = static_cast<int>(t.waves.size());
    for (const Wave& w : t.waves) {
        d.attackers += w.count;
        d.fastestRate = std::max(d.fastestRate, static_cast<double>(w.rate));
    }
    for (const std::string& name : t.enemiesBySkin.value()[0])
        for (const AsteroidKind& k : kAsteroidKinds)
            if (name == k.className) d.tapsPerAttacker += k.tapsToDestroy;
    d.tapsPerAttacker /= static_cast<double>(t.enemiesBySkin.value()[0].size());
    return d;
}

TEST_F(LevelSetsTest, EveryEarthLevelAsksMoreThanTheOneBefore) {
    std::string error;
    auto data = LevelData::load(World::Earth, LevelData::pathFor(World::Earth, LevelData::directory()), templates(), error);
    ASSERT_TRUE(data) << error;
    Demand before = demandOf(*data->level(2));
    for (int k = 3; k <= kWaveLevelsPerWorld; ++k) {
        Demand now = demandOf(*data->level(k));
        EXPECT_GE(now.waves, before.waves) << "level " << k;
        EXPECT_GT(now.attackers, before.attackers) << "level " << k;
        EXPECT_GE(now.tapsPerAttacker, before.tapsPerAttacker) << "level " << k;
        EXPECT_GT(now.fastestRate, before.fastestRate) << "level " << k;
        before = now;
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
    EXPECT_EQ(rt.findComponent<EWave01Spawner>()->enemiesToUse, std::vector<std::string>{"AsteroideRojoS"});
    enterScene(10, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Earth, 10, dir.path().string()); });
    frames(1);
    EXPECT_EQ(rt.findComponent<EWave01Spawner>()->enemiesToUse, earth["enemiesBySkin"][0].get<std::vector<std::string>>())
        << "a level without sets of its own takes the world's";
}

// The equipped skin is what flies: each slot's set spawns rocks of that skin's
// look, in its shade for each kind, leaving that look's remains.
class SkinLookTest : public LevelSetsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinLookTest, TheEquippedSkinsSetSpawnsItsLook) {
    const int slot = GetParam();
    for (int n = 0; n < Player::kEquippableSkins; ++n) Player::skinSlot(n) = n == slot ? Player::kSkinEquipped : 0;
    const int build = LevelData::sceneOfLevel(World::Earth, kWaveLevelsPerWorld);  // every kind flies there
    enterScene(build, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Earth, build, LevelData::directory()); });
    ASSERT_TRUE(runUntil([&] { return rt.findAllWithTag(tag::Enemy).size() >= 8; }, 40));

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
