/*
 * Checks that an in-memory and a SQLite preference store keep the same contract, then how both
 * behave when a write cannot be stored. The typed tests run once per store kind through the
 * PreferenceStore interface. The later tests provoke faults, by setFailWrites in memory and by a
 * second connection holding the write lock on the file, and compare return values, lastWriteOk,
 * observers and logged lines. In the failure tests a fault goes on after the starting values are
 * stored and comes off before the retry that must succeed.
 */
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
    // The folder goes unused here; the parameter keeps the signature equal to SqliteKind::make, so
    // the fixture can call either one.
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

// Member order matters: dir is built before store, whose initializer uses it, and is destroyed
// after store, so the database is closed before the folder object goes away.
template <typename Kind>
class PreferenceStoreContract : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<kv::PreferenceStore> store = Kind::make(dir);
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds);

TYPED_TEST(PreferenceStoreContract, EachKeyReadsOnlyAsItsOwnType) {
    // The fixture is a template, so its members are reachable in a typed test only through this->.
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
    // The fallbacks passed below differ from the stored values, so a fallback coming back proves a
    // type mismatch. For "level", holding the int 7, getFloat gives -1.5 and getString gives
    // "def", yet hasKey is still true.
    const Row rows[] = {
        {"level", 7, -1.5f, "def", true},
        {"musicVol", -1, 0.7f, "def", true},
        {"lastClaimTimeShields", -1, -1.5f, "2024-05-01 10:00:00", true},
        {"missing", -1, -1.5f, "def", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(s.getInt(row.key, -1), row.asInt);
        // An exact comparison: 0.7f has to come back as the same float, not merely a near one.
        EXPECT_EQ(s.getFloat(row.key, -1.5f), row.asFloat);
        EXPECT_EQ(s.getString(row.key, "def"), row.asString);
        EXPECT_EQ(s.hasKey(row.key), row.present);
    }
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getFloat("missing"), 0.0f);
    EXPECT_EQ(s.getString("missing"), "");
    // Keys come back sorted, not in the order written: "level" was set first but follows
    // "lastClaimTimeShields".
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"lastClaimTimeShields", "level", "musicVol"}));
}

TYPED_TEST(PreferenceStoreContract, OverwriteReplacesTypeAndDeleteRemovesKey) {
    kv::PreferenceStore& s = *this->store;
    s.setInt("score", 120);
    s.setString("score", "pending");
    // One key holds one value of one type: after the string write the old 120 is gone, so the int
    // read falls back to -1.
    EXPECT_EQ(s.getInt("score", -1), -1);
    EXPECT_EQ(s.getString("score"), "pending");

    s.deleteKey("score");
    EXPECT_TRUE(s.lastWriteOk());
    EXPECT_FALSE(s.hasKey("score"));
    EXPECT_EQ(s.getString("score", "none"), "none");

    // Deleting a key that does not exist counts as a successful write.
    s.deleteKey("never-written");
    EXPECT_TRUE(s.lastWriteOk());
    EXPECT_TRUE(s.keys().empty());
}

TYPED_TEST(PreferenceStoreContract, WriteObserverSeesEveryStoredWriteAsText) {
    kv::PreferenceStore& s = *this->store;
    std::vector<std::pair<std::string, std::string>> seen;
    // The observer reads the store from inside the callback, so a write has to be visible before
    // it is announced.
    s.setWriteObserver([&](const std::string& key, const std::string& text) {
        seen.emplace_back(key, text);
        EXPECT_TRUE(s.hasKey(key)) << "observer ran before the value was stored";
    });
    s.setInt("vibracion", 1);
    s.setInt("vibracion", 1);  // unchanged rewrites are still writes the game made
    s.setFloat("fxVol", 0.7f);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int expression.
    s.setInt("platino", -2147483647 - 1);
    s.setString("correo", "a b");
    s.deleteKey("fxVol");

    // Five sets give five entries and the delete gives none. The float is announced in short form,
    // "0.7", not with the digits of its nearest binary value.
    const std::vector<std::pair<std::string, std::string>> expected = {{"vibracion", "1"},
                                                                       {"vibracion", "1"},
                                                                       {"fxVol", "0.7"},
                                                                       {"platino", "-2147483648"},
                                                                       {"correo", "a b"}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(s.lastWriteOk());
}

TYPED_TEST(PreferenceStoreContract, AStepIsSeenAtOnceAndAnnouncedWhenStoredNestedStepsJoinIt) {
    kv::PreferenceStore& s = *this->store;
    std::vector<std::string> seen;
    // Set before the observer is installed, so this write does not appear in seen.
    s.setInt("gone", 1);
    s.setWriteObserver([&](const std::string& key, const std::string& value) { seen.push_back(key + "=" + value); });

    kv::PreferenceStore::Step step(s);
    s.setInt("level", 2);
    EXPECT_EQ(s.getInt("level"), 2);
    s.deleteKey("gone");
    EXPECT_FALSE(s.hasKey("gone"));
    // The inner transaction returns true although nothing is stored yet; its two writes wait for
    // the outer commit.
    EXPECT_TRUE(s.transaction([&] {
        s.setInt("platino", 5400);
        s.setInt("level", 3);
    })) << "a nested step joins the outer one";
    EXPECT_TRUE(seen.empty()) << "nothing is announced before the step is stored";
    EXPECT_TRUE(step.commit());
    // Announcements keep the order of the writes and are not merged by key: level appears as 2 and
    // again as 3, and the later value is the one that stays. The delete of "gone" is not
    // announced.
    EXPECT_EQ(seen, (std::vector<std::string>{"level=2", "platino=5400", "level=3"}));
    EXPECT_EQ(s.getInt("level"), 3);
    EXPECT_TRUE(s.lastWriteOk());
}

// The same failed step on each store: a full disk for the one in memory, another process's
// write lock on the file.
TEST(PreferenceStore, AFailedStepKeepsNoneOfItsChangesAndReportsEveryKey) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    kv::MemoryPreferenceStore memory;
    std::string error;
    auto sqlite = kv::SqlitePreferenceStore::open(path, error);
    ASSERT_TRUE(sqlite) << error;
    // SQLite locks work between connections, so a second one in this same process can block the
    // store as another process would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);

    struct Case {
        const char* name;
        kv::PreferenceStore* store;
        std::function<void(bool)> fault;
        std::string reason;
    };
    // BEGIN IMMEDIATE takes the write lock without changing anything, and ROLLBACK gives it back.
    // Reads stay possible meanwhile, so the fault hits the storing of the step.
    const Case cases[] = {
        {"full disk", &memory, [&](bool on) { memory.setFailWrites(on); }, "database or disk is full"},
        {"locked file", sqlite.get(),
         [&](bool on) { sqlite3_exec(other, on ? "BEGIN IMMEDIATE" : "ROLLBACK", nullptr, nullptr, nullptr); },
         "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kv::PreferenceStore& s = *c.store;
        s.setInt("level", 1);
        s.setInt("platino", 5000);
        s.setString("correo", "a@b");
        int announced = 0;
        std::vector<std::string> errors;
        // Installed after the three starting writes, so the count covers just the step and the
        // retry.
        s.setWriteObserver([&](const std::string&, const std::string&) { ++announced; });
        s.setErrorObserver([&](const std::string& message) { errors.push_back(message); });

        c.fault(true);
        bool stored = true;
        const std::vector<std::string> logged = loggedErrors([&] {
            stored = s.transaction([&] {
                s.setInt("level", 2);
                s.setInt("platino", 5400);
                s.setInt("hexa", 3);
                s.deleteKey("correo");
                EXPECT_EQ(s.getInt("platino"), 5400) << "the step reads its own writes until it ends";
            });
        });
        c.fault(false);

        EXPECT_FALSE(stored);
        EXPECT_FALSE(s.lastWriteOk());
        EXPECT_EQ(s.getInt("level"), 1);
        EXPECT_EQ(s.getInt("platino"), 5000);
        EXPECT_FALSE(s.hasKey("hexa"));
        EXPECT_EQ(s.getString("correo"), "a@b");
        EXPECT_EQ(announced, 0);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 returns 0 only when the message starts with the given text, so
        // more detail may follow the reason. One message covers the whole step, naming its keys in
        // the order they were touched, the deleted one included.
        EXPECT_EQ(errors[0].rfind("cannot store preferences level, platino, hexa, correo: " + c.reason, 0), 0u)
            << errors[0];
        EXPECT_EQ(logged, errors);

        EXPECT_TRUE(s.transaction([&] { s.setInt("level", 2); })) << "the next step is tried afresh";
        EXPECT_EQ(announced, 1);
        // The observers hold references to announced and errors, which end with this iteration
        // while the stores live on, so they are removed here.
        s.setWriteObserver(nullptr);
        s.setErrorObserver(nullptr);
    }
    sqlite3_close(other);
    // Closing the store before reopening makes the checks below read what reached the file:
    // platino from the starting writes, level from the retry, and no hexa from the failed step.
    sqlite.reset();
    sqlite = kv::SqlitePreferenceStore::open(path, error);
    ASSERT_TRUE(sqlite) << error;
    EXPECT_EQ(sqlite->getInt("platino"), 5000);
    EXPECT_EQ(sqlite->getInt("level"), 2);
    EXPECT_FALSE(sqlite->hasKey("hexa"));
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
    // Still 1, from the first write of 5000: neither the failed set nor the failed delete is
    // announced, though both reach the error observer.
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
    // The lock is held through all three cases; the two memory cases do not touch the file, so it
    // matters to the last one alone.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    struct Case {
        const char* name;
        std::function<void()> write;
        std::string logged;
    };
    // A single set says "cannot store" and a single delete "cannot delete", unlike the failed step
    // above, which has one wording for both.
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
        // loggedErrors clears the trace before and after the run, so the one line found belongs to
        // this case.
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
    // The write fails without disturbing the stored value, so the read below, made while the lock
    // is still held, gives 1.
    s->setInt("hexa", 2);
    EXPECT_FALSE(s->lastWriteOk());
    EXPECT_EQ(s->getInt("hexa"), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The same store object recovers once the lock is gone; it need not be reopened to write
    // again.
    s->setInt("hexa", 2);
    EXPECT_TRUE(s->lastWriteOk());
    // Reset first, because assigning directly would open the new store while the old one still had
    // the file open.
    s.reset();
    s = kv::SqlitePreferenceStore::open(path, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->getInt("hexa"), 2);
}

}  // namespace
