/*
 * Holds the level data files to their rules from two sides: the shipped files must load and build
 * their scenes, and a bad file must be refused with an error that opens with its path. Spoilt
 * files begin as the shipped Moon table, are changed in memory and are written to a temporary
 * folder, so the shipped one stays as it is. A refused table is read twice, by LevelData::load
 * directly and by LevelScenes::assemble as a scene loads, and both must tell the same story. Tests
 * that build scenes register the game's templates first, because names in a table are checked
 * against the runtime.
 */
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "LevelFixture.h"
#include "level/LevelData.h"
#include "level/WorldSpawner.h"
#include "level/WorldTraits.h"
#include "content/TemplateNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/LevelDataRefusal.h"
#include "scenes/LevelScenes.h"
#include "scenes/SceneCatalogue.h"
#include "store/TempDir.h"

namespace {

using LevelDataTest = LevelTest;

// The returned check keeps a reference to the runtime, so it must not outlive rt. It looks a name
// up when called, so templates registered after this call count too.
LevelData::TemplateCheck templatesOf(const kv::Runtime& rt) {
    return [&rt](const std::string& n) { return rt.hasTemplate(n); };
}

// Parses the file afresh on each call, so one case's changes never reach another. A file that is
// missing or is not JSON makes parse throw, which fails the test at once.
nlohmann::json shippedMoon() {
    std::ifstream in(LevelData::pathFor(World::Moon, LevelData::directory()));
    return nlohmann::json::parse(in);
}

TEST_F(LevelDataTest, EveryShippedLevelSceneBuildsItsSpawners) {
    registerTemplates(rt);
    registerScenes(rt);
    std::vector<int> builds;
    // 13 builds from 9 to 21, 14 from 23 to 36 and four single ones make 31 scenes. A build added
    // here must hold a WorldSpawner.
    for (int b = 9; b <= 21; ++b) builds.push_back(b);
    for (int b = 23; b <= 36; ++b) builds.push_back(b);
    for (int b : {38, 41, 45, 48}) builds.push_back(b);
    for (int build : builds) {
        rt.loadSceneNow(build);
        auto* world = rt.findComponent<WorldSpawner>();
        // Stops at the first scene without a spawner, since the next lines read through the
        // pointer.
        ASSERT_NE(world, nullptr) << "scene " << build;
        EXPECT_FALSE(world->waves.empty()) << "scene " << build;
        // Compares two truth values, so a debris spawner that turns up on Earth fails just as one
        // lost from another world does.
        EXPECT_EQ(rt.findComponent<DiamondDebrisSpawner>() != nullptr, world->world() != World::Earth) << "scene " << build;
    }
    // A scene can build its spawner and still log an error on the way, so the log is searched as
    // well.
    for (auto& e : kv::Trace::get().ofKind("log")) EXPECT_NE(e.str("level"), "error") << e.str("text");
}

// The game's own catalogue, without the tests' stand-ins, holds every template a world's file names.
TEST(ShippedLevelData, EveryWorldsFileNamesOnlyTemplatesTheGameRegisters) {
    // LevelTest's constructor puts FixtureTemplates into its runtime, hence a plain TEST with a
    // runtime of its own here.
    kv::Runtime game;
    registerTemplates(game);
    // The cast relies on the World values running from 0 to kWorldCount - 1 without a gap.
    for (int i = 0; i < kWorldCount; ++i) {
        const World w = static_cast<World>(i);
        std::string error;
        EXPECT_TRUE(LevelData::load(w, LevelData::pathFor(w, LevelData::directory()), templatesOf(game), error)) << error;
    }
}

// One way to spoil a good Moon table. The text in what also becomes the test's name, so it must be
// unique and hold only letters, digits and blanks.
struct RefusalCase {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    std::string entry;  // what the error must name after the file
};

class LevelDataRefusalTest : public LevelTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // LevelTest has already added the fixture templates, so rt holds both sets. With the shipped
    // names known, only the spoilt entry is left to refuse.
    LevelDataRefusalTest() { registerTemplates(rt); }
};

TEST_P(LevelDataRefusalTest, RefusesAnUnusableTableNamingFileAndEntry) {
    TempDir dir;
    nlohmann::json data = shippedMoon();
    GetParam().spoil(data);
    std::string path = LevelData::pathFor(World::Moon, dir.path().string());
    // The unnamed stream is closed at the end of this statement, so the whole text is written
    // before load opens the file.
    std::ofstream(path) << data.dump();

    std::string error;
    EXPECT_FALSE(LevelData::load(World::Moon, path, templatesOf(rt), error));
    // A search backwards from position 0 can match only at the start, which makes this a test of
    // how the error begins.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().entry), std::string::npos) << error;

    // The scene built from it has no spawner to start: it shows what is wrong instead.
    enterScene(23, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Moon, 23, dir.path().string()); });
    frames(2);
    EXPECT_EQ(rt.findComponent<WaveSpawner>(), nullptr);
    // The scene read the same file as the direct call, so its text can be compared whole with the
    // error returned above.
    EXPECT_TRUE(kv::Trace::get().hasLog(error));
    EXPECT_EQ(LevelDataRefusal::last(rt), error);
    kv::Object* message = rt.findByName(LevelDataRefusal::kMessage);
    ASSERT_NE(message, nullptr);
    // The panel leaves out the path: size + 2 also skips the colon and the blank after it, so a
    // path of 20 characters puts the start at index 22.
    EXPECT_EQ(message->get<kv::Text>()->text, error.substr(path.size() + 2));
}

// Indices in an error count from 0 as in the JSON, while a level goes by its own number: erasing
// levels[3] reports level 4 missing. The slow long wave keeps within both single limits, a count
// of 400 under 500 and a rate of 0.1 over 0.05, and falls only to the time they make together, 400
// / 0.1 = 4000 seconds against 600.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, LevelDataRefusalTest,
    ::testing::Values(
        RefusalCase{"rate 0", [](auto& d) { d["levels"][0]["waves"][1]["rate"] = 0; }, "levels[0].waves[1].rate: must be from 0.05"},
        RefusalCase{"negative rate", [](auto& d) { d["levels"][2]["debris"]["waves"][0]["rate"] = -1; },
                    "levels[2].debris.waves[0].rate: must be from 0.05"},
        RefusalCase{"unknown template", [](auto& d) { d["enemiesBySkin"][2][0] = "Nope"; }, "enemiesBySkin[2][0]: no template named Nope"},
        RefusalCase{"unknown debris template", [](auto& d) { d["levels"][4]["debris"]["enemies"][0] = "Nope"; },
                    "levels[4].debris.enemies[0]: no template named Nope"},
        RefusalCase{"no spawn points", [](auto& d) { d["spawnPoints"] = nlohmann::json::array(); }, "spawnPoints: empty"},
        RefusalCase{"points of an unknown template", [](auto& d) { d["spawnPointsOf"]["Nope"] = d["spawnPoints"]; },
                    "spawnPointsOf.Nope: no template named Nope"},
        RefusalCase{"no points of its own", [](auto& d) { d["spawnPointsOf"]["Diamond"] = nlohmann::json::array(); },
                    "spawnPointsOf.Diamond: empty"},
        RefusalCase{"no waves", [](auto& d) { d["levels"][0]["waves"] = nlohmann::json::array(); }, "levels[0].waves: empty"},
        RefusalCase{"level missing", [](auto& d) { d["levels"].erase(3); }, "levels: level 4 missing"},
        RefusalCase{"fractional count", [](auto& d) { d["levels"][0]["waves"][0]["count"] = 2.5; }, "levels[0].waves[0].count"},
        // Numbers a level never finishes with.
        RefusalCase{"rate near 0", [](auto& d) { d["levels"][0]["waves"][0]["rate"] = 1e-30; },
                    "levels[0].waves[0].rate: must be from 0.05"},
        RefusalCase{"rate past a float", [](auto& d) { d["levels"][0]["waves"][0]["rate"] = 1e300; },
                    "levels[0].waves[0].rate: must be from 0.05"},
        RefusalCase{"endless countdown", [](auto& d) { d["timeBetweenWaves"] = 1e30; }, "timeBetweenWaves: must be from 0 to 60"},
        RefusalCase{"far spawn point", [](auto& d) { d["spawnPoints"][3][0] = 1e30; }, "spawnPoints[3]: must be from -16 to 16"},
        RefusalCase{"huge count", [](auto& d) { d["levels"][1]["waves"][0]["count"] = 100000; },
                    "levels[1].waves[0].count: must be a whole number from 0 to 500"},
        RefusalCase{"slow long wave", [](auto& d) { d["levels"][1]["waves"][0] = {{"name", "w"}, {"count", 400}, {"rate", 0.1}}; },
                    "levels[1].waves[0]: count / rate is more than 600 seconds"},
        // Templates that are no attackers: a free win, or a wave that never clears.
        RefusalCase{"boss as an attacker", [](auto& d) { d["enemiesToUse"][0] = templates::Boss1; },
                    "enemiesToUse[0]: Boss1 is not an attacker"},
        RefusalCase{"black hole as an attacker", [](auto& d) { d["enemiesBySkin"][4][1] = templates::BlackHole; },
                    "enemiesBySkin[4][1]: BlackHole is not an attacker"},
        RefusalCase{"diamond as an attacker", [](auto& d) { d["enemiesToUse"][0] = templates::Diamond; },
                    "enemiesToUse[0]: Diamond is not an attacker"},
        RefusalCase{"missile as debris", [](auto& d) { d["levels"][4]["debris"]["enemies"][0] = templates::Missile; },
                    "levels[4].debris.enemies[0]: Missile is not a diamond or debris"},
        RefusalCase{"asteroid as debris", [](auto& d) { d["levels"][2]["debris"]["enemies"][0] = templates::RedAsteroid; },
                    "levels[2].debris.enemies[0]: AsteroideRojoS is not a diamond or debris"}),
    [](const auto& info) {
        // GoogleTest allows no blanks in a parameter's name, so "rate 0" becomes rate_0.
        std::string n = info.param.what;
        for (auto& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

// The refusal's panel leads back to the world map.
TEST_F(LevelDataTest, RefusedLevelOffersTheWayBackToTheMap) {
    registerTemplates(rt);
    rt.registerScene(scene::WorldMap, "Map", [](kv::Runtime&) {});
    // The folder stays empty, so the Moon's file is missing and the scene is refused without any
    // spoilt JSON.
    TempDir dir;
    enterScene(23, [&](kv::Runtime& r) { LevelScenes::assemble(r, World::Moon, 23, dir.path().string()); });
    frames(2);
    EXPECT_EQ(LevelDataRefusal::last(rt).rfind(LevelData::pathFor(World::Moon, dir.path().string()) + ": cannot read the level data file", 0), 0u);
    kv::Object* back = rt.findByName(LevelDataRefusal::kBackButton);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->get<kv::Button>()->press());
    // Gives the scene change that the press asks for time to take place.
    frames(2);
    EXPECT_EQ(rt.activeScene(), scene::WorldMap);
}

// Missing, or not a file to read: a folder, or a pipe that would hold the game for ever.
TEST_F(LevelDataTest, UnreadableFileIsRefused) {
    TempDir dir;
    const std::pair<World, std::string> cases[] = {{World::Mars, "No such file"}, {World::Moon, "not a regular file"},
                                                   {World::Callisto, "not a regular file"}};
    // Puts a folder under the data file's own name, so the path exists but cannot be read as a
    // file.
    std::filesystem::create_directories(LevelData::pathFor(World::Moon, dir.path().string()));
    // Opening a pipe for reading waits for a writer, and none ever comes here, so a loader that
    // simply opened it would hang this test. Mode 0600 lets the owner read it, so the refusal
    // comes from the kind of file and not from its permissions.
    ASSERT_EQ(::mkfifo(LevelData::pathFor(World::Callisto, dir.path().string()).c_str(), 0600), 0);
    for (auto& [w, reason] : cases) {
        std::string error;
        std::string path = LevelData::pathFor(w, dir.path().string());
        EXPECT_FALSE(LevelData::load(w, path, templatesOf(rt), error));
        EXPECT_EQ(error.rfind(path + ": cannot read the level data file: ", 0), 0u) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
