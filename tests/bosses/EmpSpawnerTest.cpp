/*
 * Checks when EMP charges are launched and for how long. Each row picks a scene, a selected level
 * for both worlds and the interval set on the spawner, then plays 400 s and reads the launches
 * from the trace. The launch count shows where launching stops, and the launch times show which
 * interval was in force.
 */
#include <ostream>
#include "BossFixture.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "level/EmpChargeSpawner.h"

namespace {

struct EmpCase {
    int scene;
    int keplerLevel;
    int glieseLevel;
    float sceneInterval;     // what the scene set
    double expectedInterval;
    // The whole intervals that fit: 276 / 40 = 6.9 gives 6, and 276 / 15 = 18.4 gives 18.
    std::size_t launches;    // in the first 276 s
};
void PrintTo(const EmpCase& c, std::ostream* os) {
    *os << "scene " << c.scene << " Kepler level " << c.keplerLevel << " Gliese level " << c.glieseLevel;
}

class EmpSpawnerTest : public BossTest, public ::testing::WithParamInterface<EmpCase> {};

TEST_P(EmpSpawnerTest, LaunchesAtTheLevelsIntervalForTheFirst276Seconds) {
    const EmpCase& c = GetParam();
    game().crossSceneValues.kepler186fLevelSelected = c.keplerLevel;
    game().crossSceneValues.gliese581dLevelSelected = c.glieseLevel;
    rt.registerTemplate("FixtureEMP", [](kv::Object& o) { o.tag = tag::Emp; });
    enterScene(c.scene, [&c](kv::Runtime& r) {
        std::vector<kv::Ref<kv::Object>> points;
        for (float x : {-3.f, 0.f, 3.f}) {
            auto& p = r.create("LaunchPoint");
            p.setPosition({x, 8, 0});
            points.push_back(p.ref());
        }
        auto& s = r.create("EMPSpawner").add<EmpChargeSpawner>();
        s.EMP = "FixtureEMP";
        s.spawnPoints = points;
        s.secondsBetweenEmps = c.sceneInterval;
    });
    // Runs well past 276 s so that a late launch is caught: at 40 s apart a seventh would come at
    // 280 s, at 120 s apart a third at 360 s.
    seconds(400);
    std::vector<double> at = spawnTimes(tag::Emp);
    ASSERT_EQ(at.size(), c.launches);
    // The first launch comes one full interval after the start, not at zero: at 40 s apart they
    // fall at 40, 80, 120 and so on.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.expectedInterval * (i + 1), 0.05) << "launch " << i;
    for (auto& e : kv::Trace::get().ofKind("spawn"))
        if (e.str("tag") == tag::Emp) {
            EXPECT_FLOAT_EQ(e.fields.value("y", 0.f), 8.f) << "from a launch point";
        }
}

// An interval of 99 marks rows where the level must override the scene; left in force, it would
// launch at 99 and 198 s. In the fourth row both worlds have a selection, and following Gliese's
// 12 would give 18 launches instead of 13.
INSTANTIATE_TEST_SUITE_P(Levels, EmpSpawnerTest,
                         ::testing::Values(EmpCase{scene::KeplerLevels, 1, 0, 99, 40, 6},        // Kepler-186f level 1
                                           EmpCase{scene::GlieseLevels, 0, 1, 99, 120, 2},       // Gliese 581d level 1
                                           EmpCase{scene::GlieseLevels, 0, 12, 99, 15, 18},      // Gliese 581d level 12
                                           EmpCase{scene::KeplerLevels, 9, 12, 99, 20, 13},      // the world's own selection counts
                                           EmpCase{scene::KeplerLevels, 15, 0, 50, 50, 5},       // no row: the scene's value
                                           EmpCase{scene::FirstEarthWave, 1, 1, 70, 70, 3}));    // another scene: the scene's value

}  // namespace
