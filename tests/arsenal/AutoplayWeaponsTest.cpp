// The autoplay bot plays a crowded wave level with every weapon, the way a
// person would: through the buttons and the touches of the real game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <nlohmann/json.hpp>
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

// Moon level 14, with HexaBombs to spare above the ten kept for the boss.
TEST(AutoplayWeapons, TheBotWinsMoonLevel14UsingEveryWeapon) {
    fs::path dir = fs::temp_directory_path() / ("korvalis-bot-weapons-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    std::string cmd = std::string(KORVALIS_BINARY) + " --headless --scene 36 --seconds 400 --autoplay --set user=1 --set hexabombs=14" +
                      " --data-dir " + dir.string() + " --trace " + trace.string() + " > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int shots = 0, shields = 0, blackHoles = 0, missiles = 0, wonScene = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const std::string ev = e.value("ev", "");
        if (ev == "sfx" && e.value("name", "") == "SL") ++shots;
        if (ev == "sfx" && e.value("name", "") == "sa") ++shields;
        if (ev == "log" && e.value("text", "") == "Toco el col, y debe haber agujero negro") ++blackHoles;
        if (ev == "spawn" && e.value("tag", "") == "Missile") ++missiles;
        if (ev == "scene" && e.value("build", -1) == 6) ++wonScene;
    }
    fs::remove_all(dir);
    EXPECT_EQ(wonScene, 1);
    EXPECT_GE(shots, 2);
    EXPECT_GE(shields, 1);
    EXPECT_GE(blackHoles, 1);
    EXPECT_GE(missiles, 3);
}

// Before a world's boss the bot keeps ten HexaBombs back for it (from the
// Moon on: the Earth's saucer needs none) and shares what is above them out
// over the levels left; the boss level takes them all.
TEST(AutoplayWeapons, TheBotKeepsItsHexaBombsForTheBoss) {
    struct Case {
        const char* what;
        int scene, bombs, leastUsed, mostUsed;
    };
    const Case cases[] = {
        {"Moon level 1 with the reserve only", 23, 10, 0, 0},
        {"Moon level 1 with 14 to spare over 14 levels", 23, 24, 0, 1},
        {"Moon level 14 with 4 to spare", 36, 14, 1, 4},
        {"the Moon's boss", 37, 10, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = fs::temp_directory_path() / ("korvalis-bot-bombs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        auto r = runKorvalis("--headless --autoplay --dump-state --seconds 250 --scene " + std::to_string(c.scene) +
                             " --set hexabombs=" + std::to_string(c.bombs) + " --data-dir " + dir.string());
        fs::remove_all(dir);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::string last;  // the dumped state: the last line that is an object
        std::istringstream printed(r.out);
        for (std::string line; std::getline(printed, line);)
            if (!line.empty() && line[0] == '{') last = line;
        nlohmann::json state = nlohmann::json::parse(last, nullptr, false);
        ASSERT_TRUE(state.is_object()) << r.out;
        EXPECT_GE(state["hexabombsUsadas"].get<int>(), c.leastUsed);
        EXPECT_LE(state["hexabombsUsadas"].get<int>(), c.mostUsed);
    }
}
