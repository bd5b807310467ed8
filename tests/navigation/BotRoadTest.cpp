// The real game with the autoplay bot on the road: from the first screen to
// Earth level 2 and back to the map after winning it, where it stays, and
// from the map to a chosen level of another world, swiping the strip as a
// person does.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "nlohmann/json.hpp"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {

class BotRoad : public ::testing::Test {
protected:
    struct Run {
        std::vector<int> scenes;  // the builds loaded, in order
        nlohmann::json state;     // the state at the end
    };
    // A fresh store each run.
    static Run run(const std::string& args) {
        TempDir dir;
        const std::string trace = dir.file("trace.jsonl");
        auto r = runKorvalis("--headless --dump-state --data-dir " + dir.file("data") + " --trace " + trace + " " + args);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        Run out;
        // The state is the last line printed.
        std::string last;
        std::istringstream printed(r.out);
        for (std::string line; std::getline(printed, line);)
            if (!line.empty() && line[0] == '{') last = line;
        out.state = nlohmann::json::parse(last, nullptr, false);
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["ev"] == "scene") out.scenes.push_back(e["build"]);
        }
        return out;
    }
    static std::vector<int> firstOf(const std::vector<int>& v, std::size_t n) {
        return std::vector<int>(v.begin(), v.begin() + static_cast<long>(std::min(n, v.size())));
    }
};

}  // namespace

TEST_F(BotRoad, FromTheIntroToEarthLevelTwoAndBackToTheMapAfterTheWin) {
    Run r = run("--autoplay --seconds 130 --set level=1");
    // Intro, menu, hub, map, Earth's levels, level 2, won, and the map to stay on.
    EXPECT_EQ(r.scenes, (std::vector<int>{0, 44, 1, 2, 4, 9, 6, 2}));
    ASSERT_TRUE(r.state.is_object());
    EXPECT_EQ(r.state["level"], 2) << "the first clear of Earth level 2";
}

TEST_F(BotRoad, AChosenLevelOfAnotherWorldIsReachedByItsPage) {
    struct Case {
        int level;
        std::vector<int> scenes;
        const char* selection;
        int selected;
    };
    // With `level` 44 the map opens on Mars: Earth is two pages back, Mars in front.
    const Case cases[] = {{37, {2, 40, 38}, "Controlador.marsLevelSelected", 7},
                          {2, {2, 4, 9}, "Controlador.earthLevelSelected", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Run r = run("--scene 2 --seconds 8 --set level=44 --autoplay-level " + std::to_string(c.level));
        EXPECT_EQ(firstOf(r.scenes, 3), c.scenes);
        ASSERT_TRUE(r.state.is_object());
        EXPECT_EQ(r.state[c.selection], c.selected);
    }
}
