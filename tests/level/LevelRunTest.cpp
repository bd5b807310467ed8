/*
 * Plays one level through the real binary with scripted taps, then reads the reward from the
 * dumped state and its timing from the trace.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {


// Earth level 3 from a fresh store, every attacker tapped as it comes.
TEST(LevelRunTest, TappedEarthLevelPaysAndShowsTheResultScreen) {
    TempDir dir;
    std::string taps = dir.file("taps.txt");
    {
        std::ofstream f(taps);
        // One tap every 0.4 seconds, from 5 to 84.6, inside the 120 seconds of the run.
        for (int i = 0; i < 200; ++i) f << 5 + 0.4 * i << " tap-tag Enemy\n";
    }
    std::string trace = dir.file("trace.jsonl");
    std::string out = runKorvalis("--headless --scene 10 --set level=2 --seconds 120 --input " + taps +
                                  " --dump-state --data-dir " + dir.file("data") + " --trace " + trace).out;
    // The last brace in the output opens the dump only as long as the dump holds no nested object.
    auto state = nlohmann::json::parse(out.substr(out.rfind('{')), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << out;
    EXPECT_EQ(state["level"], 3);
    // The 5000 of a fresh store plus the 500 paid for Earth level 3.
    EXPECT_EQ(state["platino"], 5500);
    EXPECT_EQ(state["Controlador.PLGanado"], 500);
    EXPECT_EQ(state["Controlador.escenaActiva"], 10);

    double rewardAt = -1, resultAt = -1;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        auto e = nlohmann::json::parse(line);
        // The write of level 3 to the store marks the moment of the reward; the trace gives the
        // value as a string.
        if (e["ev"] == "store" && e["key"] == "level" && e["value"] == "3") rewardAt = e["t"];
        if (e["ev"] == "scene" && e["build"] == 6) resultAt = e["t"];
    }
    ASSERT_GT(rewardAt, 0);
    EXPECT_NEAR(resultAt - rewardAt, 1.0, 0.05);
}

}  // namespace
