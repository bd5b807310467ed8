// What a won level or a first launch leaves on disk when the process dies at any of its
// writes, when another program holds the store, and when the disk is full: the real binary,
// run headless on a data folder of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "app/GameSession.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreFaults.h"
#include "state/Player.h"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

// Earth level 2 from a record at level 1: the bot wins it at 74.6 s, the result screen follows.
const std::string kLevelWin = "--headless --scene 9 --seconds 78 --autoplay";
// The intro to the main menu, where the record is first written.
const std::string kFirstLaunch = "--headless --scene 0 --seconds 10 --autoplay";
constexpr int kPlatinoBefore = 5000, kLevelTwoPays = 400;

class SavedProgress : public ::testing::Test {
protected:
    // A store that has been through a first launch, at level 1.
    fs::path levelOneStore() {
        const fs::path dir = root / "level1";
        auto r = runKorvalis(kFirstLaunch + " --set level=1 --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return dir;
    }

    TempDir temp;
    const fs::path& root = temp.path();
};

std::map<std::string, int> record(const fs::path& dir) {
    std::string error;
    auto store = kv::SqlitePreferenceStore::open((dir / kv::SqlitePreferenceStore::kFileName).string(), error);
    if (!store) return {{"<cannot open: " + error + ">", 0}};
    std::map<std::string, int> values;
    for (const auto& f : Player::fields())
        if (store->hasKey(std::string(f.key))) values[std::string(f.key)] = store->getInt(std::string(f.key));
    return values;
}

std::string describe(const std::map<std::string, int>& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + " ";
    return text.empty() ? "(no record)" : text;
}

// Which side of the step the record is on: "before", "after", or what is wrong with it.
using Judge = std::function<std::string(const std::map<std::string, int>&)>;

std::string judgeLevelWin(const std::map<std::string, int>& r) {
    auto at = [&](const char* key) { return r.contains(key) ? r.at(key) : -1; };
    if (at("level") == 1 && at("platino") == kPlatinoBefore && at("tutorialCompletadoA") == 0) return "before";
    if (at("level") == 2 && at("platino") == kPlatinoBefore + kLevelTwoPays && at("tutorialCompletadoA") == 1)
        return "after";
    return "torn: " + describe(r);
}

std::string judgeFirstLaunch(const std::map<std::string, int>& r) {
    if (r.empty()) return "before";
    std::map<std::string, int> fresh;
    for (std::size_t i = 0; i < Player::fields().size(); ++i)
        fresh[std::string(Player::fields()[i].key)] = Player::kDefaults[i];
    fresh["primeraVez"] = 1;
    return r == fresh ? "after" : "torn: " + describe(r);
}

struct Kill {
    int exitCode;
    std::string verdict;
    std::string out;
};

// Runs `args` on a copy of `start` (or an empty folder), ended at its n-th store write.
Kill killAt(int n, const std::string& args, const fs::path& start, const fs::path& dir, const Judge& judge) {
    fs::remove_all(dir);
    if (start.empty()) fs::create_directories(dir);
    else fs::copy(start, dir, fs::copy_options::recursive);
    auto r = runKorvalis("env KORVALIS_CRASH_AT_WRITE=" + std::to_string(n) + " " KORVALIS_BINARY " " + args +
                         " --data-dir " + dir.string(), false);
    return {r.exitCode, judge(record(dir)), r.out};
}

// Every kill point, from the first write of the run to a run that ends by itself.
std::set<std::string> campaign(const std::string& args, const fs::path& start, const fs::path& work,
                               const Judge& judge) {
    constexpr int kBatch = 4, kMostWrites = 400;
    std::set<std::string> verdicts;
    for (int first = 1; first < kMostWrites; first += kBatch) {
        std::vector<std::future<Kill>> runs;
        for (int n = first; n < first + kBatch; ++n)
            runs.push_back(std::async(std::launch::async, killAt, n, args, start,
                                      work / ("n" + std::to_string(n)), judge));
        bool finished = false;
        for (int i = 0; i < kBatch; ++i) {
            const Kill k = runs[i].get();
            const int n = first + i;
            fs::remove_all(work / ("n" + std::to_string(n)));
            if (finished) continue;
            EXPECT_TRUE(k.exitCode == kv::StoreFaults::kCrashExitCode || k.exitCode == 0)
                << "write " << n << ": exit " << k.exitCode << "\n" << k.out;
            EXPECT_TRUE(k.verdict == "before" || k.verdict == "after") << "killed at write " << n << ": " << k.verdict;
            verdicts.insert(k.verdict);
            if (k.exitCode == 0) {
                EXPECT_EQ(k.verdict, "after") << "a run that was not cut short";
                finished = true;
            }
        }
        if (finished) return verdicts;
    }
    ADD_FAILURE() << "the run was still writing after " << kMostWrites << " writes";
    return verdicts;
}

}  // namespace

TEST_F(SavedProgress, ALevelWinKilledAtAnyWriteIsOnDiskWholeOrNotAtAll) {
    const auto verdicts = campaign(kLevelWin, levelOneStore(), root, judgeLevelWin);
    EXPECT_EQ(verdicts, (std::set<std::string>{"before", "after"})) << "the kills fell on both sides of the payment";
}

TEST_F(SavedProgress, AFirstLaunchKilledAtAnyWriteLeavesEveryDefaultOrNone) {
    const auto verdicts = campaign(kFirstLaunch, {}, root, judgeFirstLaunch);
    EXPECT_EQ(verdicts, (std::set<std::string>{"before", "after"}));
    // A launch after one cut short writes the defaults it missed.
    const fs::path dir = root / "again";
    Kill cut = killAt(20, kFirstLaunch, {}, dir, judgeFirstLaunch);
    ASSERT_EQ(cut.exitCode, kv::StoreFaults::kCrashExitCode) << cut.out;
    auto r = runKorvalis(kFirstLaunch + " --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(judgeFirstLaunch(record(dir)), "after");
}

// A win the store refuses: the player and the exit code are told which keys were lost, and
// the disk holds the record from before the level, as memory does.
TEST_F(SavedProgress, AWinTheStoreRefusesEndsTheRunWithTheKeysAndKeepsTheOldRecord) {
    const fs::path start = levelOneStore();
    struct Case {
        const char* name;
        std::string env;
        bool lockFile;
        std::string reason;
    };
    const Case cases[] = {
        {"another program holds the store", "", true, "database is locked"},
        {"the disk is full", "KORVALIS_DISK_BYTES=0", false, "database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root / "run";
        fs::remove_all(dir);
        fs::copy(start, dir, fs::copy_options::recursive);
        sqlite3* other = nullptr;
        if (c.lockFile) {
            ASSERT_EQ(sqlite3_open((dir / kv::SqlitePreferenceStore::kFileName).c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        auto r = runKorvalis("env " + c.env + " " KORVALIS_BINARY " " + kLevelWin + " --data-dir " + dir.string(),
                             false);
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        EXPECT_EQ(r.exitCode, GameSession::kProgressNotSaved) << r.out;
        EXPECT_NE(r.out.find("progress not saved: cannot store preferences level, platino, tutorialCompletadoA: " +
                             c.reason),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(judgeLevelWin(record(dir)), "before");
    }
}
