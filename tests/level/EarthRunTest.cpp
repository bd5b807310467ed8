// Earth played from the command line by the autoplay bot, as a person would
// start it: the real binary, headless, a fresh data folder.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {

// What one run leaves behind: the state the game dumped, and its trace with one JSON object for
// each line of the file.
struct Played {
    nlohmann::json state;
    std::vector<nlohmann::json> trace;
    // Time of the first load of scene `build`, or -1 when the trace holds none, so a test checks
    // for a value below 0 to say the scene was not shown.
    double sceneAt(int build) const {
        for (auto& e : trace)
            if (e["ev"] == "scene" && e["build"] == build) return e["t"];
        return -1;
    }
    double loggedAt(const std::string& text) const {
        for (auto& e : trace)
            if (e["ev"] == "log" && e["text"] == text) return e["t"];
        return -1;
    }
};

Played play(const std::string& args) {
    TempDir dir;
    std::string trace = dir.file("trace.jsonl");
    std::string out = runKorvalis("--headless " + args + " --dump-state --data-dir " + dir.file("data") +
                                  " --trace " + trace).out;
    Played r;
    // The dump is taken from the last line that starts with a brace, past whatever was printed
    // before it. Exceptions are off in this parse, so bad output gives a discarded value for the
    // tests to assert on.
    auto brace = out.rfind("\n{");
    r.state = nlohmann::json::parse(brace == std::string::npos ? out : out.substr(brace + 1), nullptr, false);
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) r.trace.push_back(nlohmann::json::parse(line));
    return r;
}

TEST(EarthRunTest, TheBotWinsEarthLevelTwoFromAFreshStore) {
    Played r = play("--scene 9 --seconds 400 --autoplay");
    ASSERT_FALSE(r.state.is_discarded());
    EXPECT_EQ(r.state["level"], 2);
    // The 5000 of a fresh store plus 400 for the first clear of Earth level 2.
    EXPECT_EQ(r.state["platino"], 5400);
    EXPECT_EQ(r.state["tutorialCompletadoA"], 1);
    EXPECT_GT(r.sceneAt(6), 60) << "the level lasts a minute at least";
    EXPECT_LT(r.sceneAt(6), 180);
    EXPECT_LT(r.sceneAt(7), 0);
}

TEST(EarthRunTest, ASlowPlayerLosesTheLastLevelAndSeesTheFailedScreenFiveSecondsLater) {
    Played r = play("--scene 21 --seconds 200 --autoplay-rate 0.5 --autoplay-delay 1");
    ASSERT_FALSE(r.state.is_discarded());
    double destroyed = r.loggedAt("Earth Destroyed");
    ASSERT_GT(destroyed, 0);
    // A failed screen that never came would put -1 here and miss the 5 by far, so it needs no
    // check of its own.
    EXPECT_NEAR(r.sceneAt(7) - destroyed, 5, 0.05);
    EXPECT_LT(r.sceneAt(6), 0);
    EXPECT_EQ(r.state["level"], 0);
    EXPECT_EQ(r.state["EPlanetScript.isEarthDestroyed"], true);
}

}  // namespace
