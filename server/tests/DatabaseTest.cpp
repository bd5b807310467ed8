// The storage engines: transactions, migrations, the errors the handlers rely on.
#include <gtest/gtest.h>

#include <filesystem>

#include "Database.h"
#include "support/ChildProcess.h"
#include "support/TestDatabases.h"

using ksrv::SqlValue;
using ksrv::Transaction;

// Runs the storage tests once per engine, on a database that SetUp opens. An engine the machine
// lacks skips its tests, and one that fails to open fails them before the body starts. The bodies
// change data through db->transaction and read single numbers back through count, while where_ is
// kept so that a test can open a second connection to the same place. The last test needs no
// fixture, because it checks openings that must fail.
class Storage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const auto where = testDatabase(GetParam(), currentTestName());
        if (!where) GTEST_SKIP() << GetParam() << " is not available on this machine";
        where_ = *where;
        std::string error;
        db = ksrv::openDatabase(where_, error);
        ASSERT_TRUE(db) << error;
    }
    // Runs the query in a transaction of its own and takes the first column of the first row, so
    // the query must yield at least one row.
    std::int64_t count(const std::string& sql) {
        std::int64_t n = 0;
        db->transaction([&](Transaction& tx) { n = ksrv::numberOf(tx.query(sql)[0][0]); });
        return n;
    }
    std::string where_;
    std::unique_ptr<ksrv::Database> db;
};
INSTANTIATE_TEST_SUITE_P(Engines, Storage, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(Storage, MigrationsRunEachStepOnceAndRecordTheVersion) {
    const std::vector<std::pair<int, std::vector<std::string>>> first = {
        {1, {"CREATE TABLE things (id TEXT PRIMARY KEY, n BIGINT NOT NULL)"}}};
    db->migrate(first);
    // The CREATE TABLE has no IF NOT EXISTS, so running step 1 again would throw here.
    db->migrate(first);  // a second server starting on the same database
    auto second = first;
    second.push_back({2, {"CREATE TABLE more_things (id TEXT PRIMARY KEY)"}});
    std::string error;
    auto other = ksrv::openDatabase(where_, error);
    ASSERT_TRUE(other) << error;
    // Step 1 has to be passed over on the strength of the version already stored; only step 2 is
    // new.
    other->migrate(second);
    EXPECT_EQ(count("SELECT MAX(version) FROM schema_version"), 2);
    // The version is kept in a single row, not one per step: after steps 1 and 2 the maximum is 2
    // and the count 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM schema_version"), 1);
    // Zero rows still prove that step 2 ran, since a missing table would make the query throw.
    EXPECT_EQ(count("SELECT COUNT(*) FROM more_things"), 0);
}

TEST_P(Storage, AFailingTransactionLeavesNothingAndUniqueViolationsAreTold) {
    db->migrate({{1, {"CREATE TABLE things (id TEXT PRIMARY KEY, n BIGINT NOT NULL)"}}});
    db->transaction([](Transaction& tx) { tx.execute("INSERT INTO things (id, n) VALUES (?, ?)", {std::string("a"), std::int64_t{1}}); });
    try {
        db->transaction([](Transaction& tx) {
            // Succeeds before the duplicate id fails, so there is a change to undo: n must read 1
            // afterwards, not 5.
            EXPECT_EQ(tx.execute("UPDATE things SET n = ?", {std::int64_t{5}}), 1);
            tx.execute("INSERT INTO things (id, n) VALUES (?, ?)", {std::string("a"), std::int64_t{2}});
        });
        FAIL() << "the duplicate id went in";
    } catch (const ksrv::DatabaseError& error) {
        EXPECT_TRUE(error.uniqueViolation) << error.what();
    }
    EXPECT_EQ(count("SELECT n FROM things"), 1);
    // Caught inside, the failure still fails the transaction: nothing after it runs or stays.
    EXPECT_THROW(db->transaction([](Transaction& tx) {
        tx.execute("UPDATE things SET n = ?", {std::int64_t{6}});
        EXPECT_THROW(tx.execute("INSERT INTO things (id, n) VALUES (?, ?)", {std::string("a"), std::int64_t{2}}),
                     ksrv::DatabaseError);
        // Valid by itself, but refused because the transaction has already failed. The outer call
        // throws too, though the lambda returns normally, and n ends as neither 6 nor 7.
        EXPECT_THROW(tx.execute("UPDATE things SET n = ?", {std::int64_t{7}}), ksrv::DatabaseError);
    }), ksrv::DatabaseError);
    EXPECT_EQ(count("SELECT n FROM things"), 1);
    // A value with quotes and a statement inside stays a value.
    const std::string sly = "x'); DROP TABLE things; --";
    db->transaction([&](Transaction& tx) { tx.execute("INSERT INTO things (id, n) VALUES (?, 3)", {sly}); });
    std::vector<ksrv::SqlRow> rows;
    db->transaction([&](Transaction& tx) { rows = tx.query("SELECT id, n FROM things WHERE id = ?", {sly}); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ksrv::textOf(rows[0][0]), sly);
    EXPECT_TRUE(db->ping());
    EXPECT_EQ(db->engine(), GetParam());
}

TEST(OpeningStorage, UnreachablePlacesAreRefused) {
    std::string error;
    // Both schemes reach PostgreSQL: here a port nothing listens on.
    const std::string closed = "user@127.0.0.1:" + std::to_string(ksrv::test::freeLocalPort()) + "/korvalis";
    for (const std::string scheme : {"postgresql://", "postgres://"}) {
        error.clear();
        EXPECT_FALSE(ksrv::openDatabase(scheme + closed, error));
        // rfind with position 0 is a starts-with test; the reason after the colon is left open.
        EXPECT_EQ(error.rfind("Can't connect to the PostgreSQL database " + scheme + closed + ": ", 0), 0u) << error;
    }
    error.clear();
    EXPECT_FALSE(ksrv::openDatabase("/nonexistent-folder/x/db.sqlite", error));
    EXPECT_FALSE(error.empty());
}
