#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store/LoggedErrors.h"
#include "store/TempDir.h"

namespace {

struct MemoryKind {
    static std::unique_ptr<kv::PreferenceStore> make(const TempDir&) {
        return std::make_unique<kv::MemoryPreferenceStore>();
    }
};

struct SqliteKind {
    static std::unique_ptr<kv::PreferenceStore> make(const TempDir& dir) {
        std::string error;
        auto store =
            kv::SqlitePreferenceStore::open(dir.file(kv::SqlitePreferenceStore::kFileName), error);
        EXPECT_TRUE(store) << error;
        return store;
    }
};

template <typename Kind>
class PreferenceStoreContract : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<kv::PreferenceStore> store = Kind::make(dir);
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds);

TYPED_TEST(PreferenceStoreContract, EachKeyReadsOnlyAsItsOwnType) {
    kv::PreferenceStore& s = *this->store;
    s.setInt("level", 7);
    s.setFloat("musicVol", 0.7f);
    s.setString("lastClaimTimeShields", "2024-05-01 10:00:00");

    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
        bool present;
    };
    const Row rows[] = {
        {"level", 7, -1.5f, "def", true},
        {"musicVol", -1, 0.7f, "def", true},
        {"lastClaimTimeShields", -1, -1.5f, "2024-05-01 10:00:00", true},
        {"missing", -1, -1.5f, "def", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(s.getInt(row.key, -1), row.asInt);
        EXPECT_EQ(s.getFloat(row.key, -1.5f), row.asFloat);
        EXPECT_EQ(s.getString(row.key, "def"), row.asString);
        EXPECT_EQ(s.hasKey(row.key), row.present);
    }
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getFloat("missing"), 0.0f);
    EXPECT_EQ(s.getString("missing"), "");
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"lastClaimTimeShields", "level", "musicVol"}));
}

TYPED_TEST(PreferenceStoreContract, OverwriteReplacesTypeAndDeleteRemovesKey) {
    kv::PreferenceStore& s = *this->store;
    s.setInt("score", 120);
    s.setString("score", "pending");
    EXPECT_EQ(s.getInt("score", -1), -1);
    EXPECT_EQ(s.getString("score"), "pending");

    s.deleteKey("score");
    EXPECT_TRUE(s.lastWriteOk());
    EXPECT_FALSE(s.hasKey("score"));
    EXPECT_EQ(s.getString("score", "none"), "none");

    s.deleteKey("never-written");
    EXPECT_TRUE(s.lastWriteOk());
    EXPECT_TRUE(s.keys().empty());
}

TYPED_TEST(PreferenceStoreContract, WriteObserverSeesEveryStoredWriteAsText) {
    kv::PreferenceStore& s = *this->store;
    std::vector<std::pair<std::string, std::string>> seen;
    s.setWriteObserver([&](const std::string& key, const std::string& text) {
        seen.emplace_back(key, text);
        EXPECT_TRUE(s.hasKey(key)) << "observer ran before the value was stored";
    });
    s.setInt("vibracion", 1);
    s.setInt("vibracion", 1);  // unchanged rewrites are still writes the game made
    s.setFloat("fxVol", 0.7f);
    s.setInt("platino", -2147483647 - 1);
    s.setString("correo", "a b");
    s.deleteKey("fxVol");

    const std::vector<std::pair<std::string, std::string>> expected = {{"vibracion", "1"},
                                                                       {"vibracion", "1"},
                                                                       {"fxVol", "0.7"},
                                                                       {"platino", "-2147483648"},
                                                                       {"correo", "a b"}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(s.lastWriteOk());
}

TEST(MemoryPreferenceStore, FailedWriteIsNotReportedAsSuccess) {
    kv::MemoryPreferenceStore s;
    int writes = 0;
    std::vector<std::string> errors;
    s.setWriteObserver([&](const std::string&, const std::string&) { ++writes; });
    s.setErrorObserver([&](const std::string& message) { errors.push_back(message); });
    s.setInt("platino", 5000);

    s.setFailWrites(true);
    s.setInt("platino", 4000);
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_EQ(s.getInt("platino"), 5000);
    s.deleteKey("platino");
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_TRUE(s.hasKey("platino"));
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("platino"), std::string::npos) << errors[0];

    s.setFailWrites(false);
    s.setInt("platino", 4000);
    EXPECT_TRUE(s.lastWriteOk());
    EXPECT_EQ(s.getInt("platino"), 4000);
}

TEST(PreferenceStore, AFailedWriteLogsAnErrorNamingTheKeyAndTheReason) {
    TempDir dir;
    kv::MemoryPreferenceStore memory;
    memory.setInt("platino", 5000);
    memory.setFailWrites(true);
    std::string error;
    auto sqlite = kv::SqlitePreferenceStore::open(dir.file("prefs.sqlite"), error);
    ASSERT_TRUE(sqlite) << error;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    struct Case {
        const char* name;
        std::function<void()> write;
        std::string logged;
    };
    const Case cases[] = {
        {"set on a full disk", [&] { memory.setFloat("fxVol", 0.5f); },
         "cannot store preference fxVol: database or disk is full"},
        {"delete on a full disk", [&] { memory.deleteKey("platino"); },
         "cannot delete preference platino: database or disk is full"},
        {"set while another writer holds the file", [&] { sqlite->setString("correo", "a@b"); },
         "cannot store preference correo: database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = loggedErrors(c.write);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(loggedErrors([&] { sqlite->setString("correo", "a@b"); }).empty()) << "a write that works logs nothing";
}

TEST(SqlitePreferenceStore, WriteBlockedByAnotherWriterFailsAndKeepsOldValue) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    std::string error;
    auto s = kv::SqlitePreferenceStore::open(path, error);
    ASSERT_TRUE(s) << error;
    std::vector<std::string> errors;
    s->setErrorObserver([&](const std::string& message) { errors.push_back(message); });
    s->setInt("hexa", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s->setInt("hexa", 2);
    EXPECT_FALSE(s->lastWriteOk());
    EXPECT_EQ(s->getInt("hexa"), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    s->setInt("hexa", 2);
    EXPECT_TRUE(s->lastWriteOk());
    s.reset();
    s = kv::SqlitePreferenceStore::open(path, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->getInt("hexa"), 2);
}

}  // namespace
