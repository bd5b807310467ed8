// A window run's log: a file in the data folder that turns over at its size
// limit, errors on stderr, nothing on stdout.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "app/GameLog.h"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

TEST(GameLog, TheFileTurnsOverAtHalfAMegabyteKeepingOneOlderFile) {
    TempDir dir;
    std::string error;
    {
        GameLog log;
        ASSERT_TRUE(log.open(dir.path().string(), error)) << error;
        const std::string line(1000, 'x');
        for (int i = 0; i < 600; ++i) log.write("info", line);  // past 512 KiB once
    }
    const fs::path current = dir.file("korvalis.log"), older = dir.file("korvalis.log.1");
    ASSERT_TRUE(fs::exists(older));
    EXPECT_GE(fs::file_size(older), 512u * 1024);
    EXPECT_LT(fs::file_size(older), 512u * 1024 + 1100);
    EXPECT_LT(fs::file_size(current), 100u * 1024);
    {
        GameLog log;  // a later run appends to the current file
        auto before = fs::file_size(current);
        ASSERT_TRUE(log.open(dir.path().string(), error)) << error;
        log.write("info", "again");
        EXPECT_GT(fs::file_size(current), before);
    }
}

TEST(GameLog, AWindowRunPrintsNothingToStdoutAndLogsToTheDataFolder) {
    TempDir dir;
    // Earth level 2 with the bot tapping: every tap and hit used to print a line.
    auto r = runKorvalis("(" + std::string(KORVALIS_BINARY) + " --scene 9 --seconds 4 --autoplay --offline --data-dir " +
                             dir.path().string() + " 2>/dev/null)",
                         false);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(fs::exists(dir.file("korvalis.log")));
    EXPECT_GT(fs::file_size(dir.file("korvalis.log")), 0u);
}
