// The autoplay bot plays a crowded Earth wave level with every weapon, the
// way a person would: through the buttons and the touches of the real game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

TEST(AutoplayWeapons, TheBotWinsEarthLevel13UsingEveryWeapon) {
    fs::path dir = fs::temp_directory_path() / ("korvalis-bot-weapons-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    std::string cmd = std::string(KORVALIS_BINARY) + " --headless --scene 20 --seconds 400 --autoplay --set user=1" +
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
