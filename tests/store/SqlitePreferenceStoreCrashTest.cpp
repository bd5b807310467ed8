#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "store/TempDir.h"

namespace {

// Write number i goes to one of a few keys, as an integer or as a text of varying length (so
// that some writes span several pages). Every value names the write that produced it.
constexpr std::int64_t kKeys = 6;

std::string keyFor(std::int64_t i) {
    return "k" + std::to_string(i % kKeys);
}
bool isTextKey(std::int64_t i) {
    return i % 2 == 1;
}
std::string textFor(std::int64_t i) {
    return std::to_string(i) + ":" +
           std::string(static_cast<std::size_t>(i * 131 % 6000), char('a' + i % 26));
}

// The write number a key's stored value came from; nullopt when missing; -1 when it is not
// a value any write produced (a torn write).
std::optional<std::int64_t> storedWrite(const kv::PreferenceStore& s, std::int64_t keyIndex) {
    const std::string key = keyFor(keyIndex);
    if (!s.hasKey(key)) return std::nullopt;
    if (!isTextKey(keyIndex)) {
        const int v = s.getInt(key, -1);
        return v >= 0 && v % kKeys == keyIndex ? v : -1;
    }
    const std::string text = s.getString(key);
    const std::int64_t i = std::atoll(text.c_str());
    return i % kKeys == keyIndex && text == textFor(i) ? i : -1;
}

[[noreturn]] void writeUntilKilled(const std::string& path, std::int64_t first, int ackFd) {
    std::string error;
    auto store = kv::SqlitePreferenceStore::open(path, error);
    if (!store) _exit(2);
    for (std::int64_t i = first;; ++i) {
        if (isTextKey(i))
            store->setString(keyFor(i), textFor(i));
        else
            store->setInt(keyFor(i), static_cast<int>(i));
        if (!store->lastWriteOk()) _exit(3);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            answer = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

// A process killed at any moment of a burst of writes leaves, for every key, the last value it
// had acknowledged, or the one write it had in flight, and an intact file.
TEST(SqlitePreferenceStoreCrash, KilledWriterKeepsEveryAcknowledgedValue) {
    TempDir dir;
    const std::string path = dir.file(kv::SqlitePreferenceStore::kFileName);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(3, 80);

    std::map<std::int64_t, std::int64_t> expected;  // key index -> write number
    std::int64_t next = 0;
    std::int64_t totalAcks = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, next, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "writer stopped by itself, exit status " << WEXITSTATUS(status);

        std::optional<std::int64_t> lastAck;
        std::int64_t ack;
        while (read(fds[0], &ack, sizeof ack) == sizeof ack) {
            ASSERT_EQ(ack, lastAck ? *lastAck + 1 : next);
            lastAck = ack;
            expected[ack % kKeys] = ack;
            ++totalAcks;
        }
        close(fds[0]);
        const std::int64_t inFlight = lastAck ? *lastAck + 1 : next;

        ASSERT_EQ(integrityCheck(path), "ok");
        std::string error;
        auto store = kv::SqlitePreferenceStore::open(path, error);
        ASSERT_TRUE(store) << error;
        for (std::int64_t k = 0; k < kKeys; ++k) {
            const std::optional<std::int64_t> got = storedWrite(*store, k);
            const auto want = expected.find(k);
            const bool isLastAck = want != expected.end() ? got == want->second : !got;
            const bool isInFlight = inFlight % kKeys == k && got == inFlight;
            ASSERT_TRUE(isLastAck || isInFlight)
                << keyFor(k) << " holds write " << (got ? std::to_string(*got) : "none")
                << ", last acknowledged "
                << (want != expected.end() ? std::to_string(want->second) : "none")
                << ", in flight " << inFlight;
            if (got) expected[k] = *got;
        }
        next = inFlight + 1;
    }
    EXPECT_GT(totalAcks, 20) << "the writer was killed before it wrote anything";
}

}  // namespace
