// The real game from its first screen: the autoplay bot walks the intro, the
// main menu and the hub to the world map, pressing their buttons as a person
// does; a later launch skips the terms; the exit button ends the run.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "nlohmann/json.hpp"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

class Road : public ::testing::Test {
protected:
    static constexpr int kWorldMap = 2;
    Road() {
        dir = fs::temp_directory_path() / ("korvalis-road-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Road() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The builds loaded, and the button presses heard before the world map, from a run's trace.
    struct Trace {
        std::vector<int> scenes;
        int clicksBeforeMap = 0;
    };
    Trace run(const std::string& args, const std::string& trace) {
        auto r = runKorvalis("--headless --data-dir " + path("data") + " --trace " + path(trace) + " " + args);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        Trace t;
        std::ifstream in(path(trace));
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["ev"] == "scene") t.scenes.push_back(e["build"]);
            bool onMap = std::find(t.scenes.begin(), t.scenes.end(), kWorldMap) != t.scenes.end();
            if (e["ev"] == "sfx" && e["name"] == "buttonFX" && !onMap) ++t.clicksBeforeMap;
        }
        return t;
    }
    fs::path dir;
};

TEST_F(Road, AutoplayWalksFromTheIntroToTheWorldMapAndLaterLaunchesSkipTheTerms) {
    Trace first = run("--autoplay --seconds 16", "first.jsonl");
    ASSERT_GE(first.scenes.size(), 4u);
    EXPECT_EQ(std::vector<int>(first.scenes.begin(), first.scenes.begin() + 4), (std::vector<int>{0, 44, 1, 2}));

    Trace later = run("--autoplay --seconds 16", "later.jsonl");
    ASSERT_GE(later.scenes.size(), 4u);
    EXPECT_EQ(std::vector<int>(later.scenes.begin(), later.scenes.begin() + 4), (std::vector<int>{0, 44, 1, 2}));
    // Terms, privacy and skip on the intro, start on the menu, let's go on the hub.
    EXPECT_EQ(first.clicksBeforeMap, 5);
    EXPECT_EQ(later.clicksBeforeMap, 3) << "the terms and privacy panels only on the first launch";
}

TEST_F(Road, ExitButtonEndsTheRun) {
    std::ofstream(path("exit.txt")) << "1.0 press ExitButton\n";
    auto r = runKorvalis("--headless --scene 44 --seconds 30 --data-dir " + path("data") + " --input " + path("exit.txt") +
                         " --screenshot " + path("late.png") + "@5");
    EXPECT_EQ(r.exitCode, 1) << "the picture at 5 s was never due: " << r.out;
    EXPECT_NE(r.out.find("the run ended at 1"), std::string::npos) << r.out;
}

}  // namespace
