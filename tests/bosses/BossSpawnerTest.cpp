#include <ostream>
#include "BossFixture.h"
#include "bosses/Boss2Spawner.h"
#include "bosses/BossSpawner.h"
#include "content/SceneId.h"
#include "level/DefendedPlanet.h"

namespace {

constexpr int kBoss1Scene = scene::EarthBoss;
constexpr int kBoss2Scene = scene::MoonBoss;

// Stands in for a boss: alive from its creation until the test says otherwise.
class FixtureBoss : public BossBase {
public:
    explicit FixtureBoss(int number) : BossBase(number, false) {}
};

class BossSpawnerTest : public BossTest {
protected:
    BossSpawnerTest() {
        rt.registerTemplate("FixtureBoss1", [](kv::Object& o) {
            o.tag = "Boss";
            o.add<FixtureBoss>(1);
        });
        rt.registerTemplate("FixtureBoss2", [](kv::Object& o) {
            o.tag = "Boss2";
            o.add<FixtureBoss>(2);
        });
    }

    // The boss scene of boss 1 or 2 with a planet and the boss's spawner.
    void enterBossScene(int boss) {
        // The assembly runs during the load, so planet points at this scene's planet once
        // enterScene returns and is null before that.
        enterScene(boss == 1 ? kBoss1Scene : kBoss2Scene, [this, boss](kv::Runtime& r) {
            planet = &r.create("Tierra").add<DefendedPlanet>();
            auto& caption = r.create("TextoInicial");
            auto& spawnerObject = r.create("BossSpawner");
            spawnerObject.setPosition({0, 9, 0});
            if (boss == 1) {
                auto& s = spawnerObject.add<BossSpawner>();
                s.boss1 = "FixtureBoss1";
                s.openingCaption = caption.ref();
            } else {
                auto& s = spawnerObject.add<Boss2Spawner>();
                s.boss2 = "FixtureBoss2";
                s.openingCaption = caption.ref();
            }
        });
        frames(2);
    }
    // The live stand-in's alive flag.
    bool& aliveFlag(int boss) {
        // Handed out by reference so that writing false is what brings the boss down. With no live
        // boss the check fails, and the record's flag is returned only to keep the reference
        // valid.
        BossBase* b = BossBase::live(rt, boss);
        EXPECT_NE(b, nullptr) << "no live boss " << boss;
        return b ? b->alive : bossRecord(boss).alive;
    }

    DefendedPlanet* planet = nullptr;
};

TEST_F(BossSpawnerTest, AnnouncesTheBossAndSpawnsItWhereItStands) {
    enterBossScene(1);
    EXPECT_EQ(game().crossSceneValues.escenaActiva, kBoss1Scene);
    EXPECT_EQ(played("alert"), 1u);
    kv::Object* boss = rt.findWithTag("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->position().y, 9.f);
    kv::Object* caption = rt.findByName("TextoInicial");
    EXPECT_TRUE(caption->activeSelf());
    // Two frames have already run, so this looks at about 3.93 s and the next step at about 4.13
    // s: the caption goes at around four seconds.
    seconds(3.9);
    EXPECT_TRUE(caption->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(caption->activeSelf());
}

struct RewardCase {
    int boss;
    int levelBefore;
    int levelAfter;
    int platinum;
    int hexa;
};
// Stays in the namespace of RewardCase, where GoogleTest finds it by argument-dependent lookup to
// print a failing row.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << "boss " << c.boss << " at level " << c.levelBefore; }

class BossRewardTest : public BossSpawnerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(BossRewardTest, PaysOnceWhenTheBossIsDownAndShowsTheResultSixSecondsLater) {
    const RewardCase& c = GetParam();
    game().record.level = c.levelBefore;
    int platinoBefore = game().record.platino, hexaBefore = game().record.hexa;
    enterBossScene(c.boss);
    seconds(3);
    EXPECT_EQ(game().record.platino, platinoBefore) << "nothing is paid while the boss lives";

    // Drops what the entry put on the trace, so the store writes compared below are the payment's
    // alone.
    kv::Trace::get().clear();
    aliveFlag(c.boss) = false;
    double downAt = now();
    seconds(10);
    EXPECT_EQ(game().record.level, c.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, c.platinum) << "paid once although the end runs every frame";
    EXPECT_EQ(game().record.hexa - hexaBefore, c.hexa);
    EXPECT_EQ(game().crossSceneValues.PLGanado, c.platinum);
    EXPECT_EQ(game().crossSceneValues.HXGanado, c.hexa);
    // The whole list is compared, so a second save would fail too. A first clear, 14 to 15, writes
    // three keys; a repeat at 15 leaves level and hexa alone and writes platino only.
    std::vector<std::string> saved =
        c.hexa ? std::vector<std::string>{"level", "platino", "hexa"} : std::vector<std::string>{"platino"};
    EXPECT_EQ(storeWrites(), saved);
    EXPECT_EQ(rt.prefs().getInt("platino", -1), game().record.platino);
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - downAt, 6.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Rows, BossRewardTest,
                         ::testing::Values(RewardCase{1, 14, 15, 2000, 2},   // first clear
                                           RewardCase{1, 15, 15, 500, 0},    // beaten again
                                           RewardCase{1, 40, 40, 500, 0},
                                           RewardCase{2, 29, 30, 3000, 2},
                                           RewardCase{2, 30, 30, 500, 0}));

TEST_F(BossSpawnerTest, ABossBeatenInTheFrameThePlanetDiesPaysNothing) {
    game().record.level = 14;
    int platinoBefore = game().record.platino;
    enterBossScene(1);
    seconds(2);
    planet->health = 0;
    // Both changes fall between two frames, so the next update sees the planet and the boss down
    // together.
    aliveFlag(1) = false;
    double lostAt = now();
    // Nine seconds outlast both the 6 s wait of a win and the 7 s wait of a loss, so a wrongly
    // loaded win would show.
    seconds(9);
    EXPECT_EQ(game().record.platino, platinoBefore);
    EXPECT_EQ(game().record.level, 14);
    EXPECT_LT(sceneLoadAt(scene::LevelWon), 0);
    EXPECT_NEAR(sceneLoadAt(scene::LevelFailed) - lostAt, 7.0, 0.05);
}

}  // namespace
