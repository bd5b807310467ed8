// The autoplay bot in the shop of the real game: on the map it spends what
// buys the most, then goes on to a level.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include "nlohmann/json.hpp"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {

nlohmann::json stateAfter(const std::string& args) {
    TempDir dir;
    auto r = runKorvalis("--headless --autoplay --dump-state --scene 2 --seconds 16 --data-dir " + dir.file("data") +
                         " --trace " + dir.file("trace.jsonl") + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::string last;
    std::istringstream printed(r.out);
    for (std::string line; std::getline(printed, line);)
        if (!line.empty() && line[0] == '{') last = line;
    std::ifstream in(dir.file("trace.jsonl"));
    bool leftTheMap = false;
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line);
        if (e["ev"] == "scene" && e["build"] != 2) leftTheMap = true;
    }
    EXPECT_TRUE(leftTheMap) << "after shopping the bot goes on to a level";
    return nlohmann::json::parse(last, nullptr, false);
}

}  // namespace

TEST(BotShopping, TheBotSpendsHexaWhereItBuysMostAndPlatinumOnTheLowerLevel) {
    struct Case {
        const char* record;
        int satellite, shield, cannon, platinum, hexa;
    };
    const Case cases[] = {
        // Hexa cores buy one satellite and one shield level; the platinum three more levels, the lower first.
        {"--set platino=130000 --set hexa=5 --set escudos=6", 3, 2, 0, 29200, 1},
        // With the cannon there the hexa cores go to its levels.
        {"--set platino=60000 --set hexa=3 --set user=1 --set satelite=4 --set escudos=6", 4, 1, 3, 26400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto state = stateAfter(c.record);
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["satelite"], c.satellite);
        EXPECT_EQ(state["shieldLvl"], c.shield);
        EXPECT_EQ(state["hexaCannonLvl"], c.cannon);
        EXPECT_EQ(state["platino"], c.platinum);
        EXPECT_EQ(state["hexa"], c.hexa);
    }
}
