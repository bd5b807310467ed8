// The PostgreSQL engine on a throwaway cluster: what the portable SQL and the
// server rely on, and what only a shared database server shows.
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "support/ChildProcess.h"
#include "support/TestDatabases.h"
#include "PostgresDatabase.h"

namespace ksrv {
namespace {

TEST(PostgresSql, PlaceholdersAreNumberedOutsideQuotesAndComments) {
    struct Case {
        const char* sql;
        const char* numbered;
    } cases[] = {
        {"SELECT ?", "SELECT $1"},
        {"INSERT INTO t (a, b) VALUES (?, ?)", "INSERT INTO t (a, b) VALUES ($1, $2)"},
        {"SELECT '?', ? WHERE x = 'it''s ?' AND y = ?", "SELECT '?', $1 WHERE x = 'it''s ?' AND y = $2"},
        {"SELECT \"odd?name\" FROM t WHERE a = ?", "SELECT \"odd?name\" FROM t WHERE a = $1"},
        {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2"},
        {"SELECT /* ? */ ? LIMIT ? OFFSET ?", "SELECT /* ? */ $1 LIMIT $2 OFFSET $3"},
        {"SELECT 'open ?", "SELECT 'open ?"},
        {"SELECT ''", "SELECT ''"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberPlaceholders(c.sql), c.numbered) << c.sql;
}

TEST(PostgresSql, AnAddressIsShownWithoutItsPassword) {
    struct Case {
        const char* url;
        const char* shown;
    } cases[] = {
        {"postgresql://game:s3cret@db.local:5433/korvalis", "postgresql://game@db.local:5433/korvalis"},
        {"postgres://game@db.local/korvalis?sslmode=require&password=s3cret", "postgres://game@db.local/korvalis"},
        {"postgresql://db.local/korvalis", "postgresql://db.local/korvalis"},
        {"postgresql://ga%40me:p%40ss@db.local", "postgresql://ga%40me@db.local"},
    };
    for (const Case& c : cases) EXPECT_EQ(describePostgresAddress(c.url), c.shown) << c.url;
}

TEST(PostgresOpen, ABadOrRefusedAddressIsReportedWithoutThePassword) {
    int closedPort = test::freeLocalPort();
    const std::string refused = "postgresql://game:s3cret%21@127.0.0.1:" + std::to_string(closedPort) + "/korvalis";
    const std::string garbled = "postgresql://game:s3cret%zz@127.0.0.1/korvalis";
    const std::string badSetting = "postgresql://127.0.0.1/korvalis?password=s3cret&nonsense=1";
    for (const std::string& url : {refused, garbled, badSetting}) {
        std::string error;
        EXPECT_EQ(PostgresDatabase::open(url, error), nullptr) << url;
        EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    }
    std::string error;
    PostgresDatabase::open(refused, error);
    EXPECT_NE(error.find("Can't connect"), std::string::npos) << error;
}

class PostgresEngine : public ::testing::Test {
protected:
    void SetUp() override {
        const auto where = testDatabase("postgresql", currentTestName());
        if (!where) GTEST_SKIP() << "PostgreSQL is not installed";
        url = *where;
        db = open();
    }
    std::unique_ptr<PostgresDatabase> open(int pool = 4) {
        std::string error;
        auto opened = PostgresDatabase::open(url, error, pool);
        EXPECT_NE(opened, nullptr) << error;
        return opened;
    }
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {}) {
        std::vector<SqlRow> rows;
        db->transaction([&](Transaction& tx) { rows = tx.query(sql, params); });
        return rows;
    }
    std::string url;
    std::unique_ptr<PostgresDatabase> db;
};

TEST_F(PostgresEngine, ValuesComeBackAsTheTypesTheyWentIn) {
    db->transaction([](Transaction& tx) {
        tx.execute("CREATE TABLE t (id TEXT PRIMARY KEY, n BIGINT, note TEXT)");
        EXPECT_EQ(tx.execute("INSERT INTO t (id, n, note) VALUES (?, ?, ?), (?, ?, ?)",
                             {std::string("a"), std::int64_t{-9007199254740993}, std::string("Añ '?' \"x\""),
                              std::string("b"), std::int64_t{5}, nullptr}),
                  2);
    });
    auto rows = query("SELECT id, n, note, '?' FROM t WHERE n < ? ORDER BY id", {std::int64_t{10}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (SqlRow{std::string("a"), std::int64_t{-9007199254740993}, std::string("Añ '?' \"x\""),
                               std::string("?")}));
    EXPECT_EQ(rows[1][2], SqlValue(nullptr));
    // A sum of BIGINTs is NUMERIC to PostgreSQL; a count is BIGINT: both read as integers.
    EXPECT_EQ(query("SELECT SUM(n), COUNT(*) FROM t")[0],
              (SqlRow{std::int64_t{-9007199254740988}, std::int64_t{2}}));
    EXPECT_THROW(query("SELECT ?", {std::string("cut\0here", 8)}), DatabaseError);
}

TEST_F(PostgresEngine, AFailedStatementOrAThrowUndoesTheTransaction) {
    db->transaction([](Transaction& tx) { tx.execute("CREATE TABLE t (email TEXT PRIMARY KEY, n BIGINT)"); });
    db->transaction([](Transaction& tx) { tx.execute("INSERT INTO t VALUES (?, ?)", {std::string("a@b.cd"), std::int64_t{1}}); });
    try {
        db->transaction([](Transaction& tx) {
            tx.execute("UPDATE t SET n = n + 10");
            tx.execute("INSERT INTO t VALUES (?, ?)", {std::string("a@b.cd"), std::int64_t{2}});
        });
        ADD_FAILURE() << "a second row with the same key went in";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.uniqueViolation) << e.what();
        EXPECT_EQ(std::string(e.what()).find("a@b.cd"), std::string::npos) << "the log would get the address";
    }
    db->transaction([](Transaction& tx) { tx.execute("UPDATE t SET n = n + 10"); });
    EXPECT_EQ(query("SELECT n FROM t")[0][0], SqlValue(std::int64_t{11}));

    EXPECT_THROW(db->transaction([](Transaction& tx) {
        tx.execute("UPDATE t SET n = 0");
        throw std::runtime_error("handler failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(query("SELECT n FROM t")[0][0], SqlValue(std::int64_t{11}));
    try {
        query("SELECT nope FROM t");
        ADD_FAILURE() << "a bad query passed";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.uniqueViolation);
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos) << e.what();
    }
}

TEST_F(PostgresEngine, ManyThreadsShareASmallPool) {
    db->transaction([](Transaction& tx) { tx.execute("CREATE TABLE c (k TEXT PRIMARY KEY, n BIGINT NOT NULL)"); });
    constexpr int kThreads = 12, kEach = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) try {
                    db->transaction([](Transaction& tx) {
                        tx.execute("INSERT INTO c (k, n) VALUES (?, ?) ON CONFLICT (k) DO UPDATE SET n = c.n + excluded.n",
                                   {std::string("total"), std::int64_t{1}});
                    });
                } catch (const std::exception&) {
                    ++failures;
                }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(query("SELECT n FROM c")[0][0], SqlValue(std::int64_t{kThreads * kEach}));
}

TEST_F(PostgresEngine, APooledConnectionTheServerClosedIsReplaced) {
    auto victim = open(1);
    victim->transaction([](Transaction& tx) { tx.query("SELECT 1"); });
    // End every other session on this database, as a database restart would.
    query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
          "pg_backend_pid()");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(victim->ping());
    EXPECT_NO_THROW(victim->transaction([](Transaction& tx) { tx.query("SELECT 1"); }));
}

TEST_F(PostgresEngine, ServersStartingTogetherMigrateOnce) {
    std::vector<std::pair<int, std::vector<std::string>>> steps = {
        {1, {"CREATE TABLE players (id TEXT PRIMARY KEY)", "INSERT INTO players VALUES ('first')"}},
        {2, {"ALTER TABLE players ADD COLUMN name TEXT"}},
    };
    constexpr int kServers = 6;
    std::vector<std::unique_ptr<PostgresDatabase>> servers;
    for (int i = 0; i < kServers; ++i) servers.push_back(open(1));
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (auto& s : servers)
        threads.emplace_back([&, server = s.get()] {
            try {
                server->migrate(steps);
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(query("SELECT COUNT(*) FROM players")[0][0], SqlValue(std::int64_t{1}));

    // A later version adds only its own step.
    steps.push_back({3, {"INSERT INTO players (id, name) VALUES ('second', 'b')"}});
    db->migrate(steps);
    db->migrate(steps);
    EXPECT_EQ(query("SELECT COUNT(*) FROM players")[0][0], SqlValue(std::int64_t{2}));
    EXPECT_EQ(query("SELECT MAX(version), COUNT(*) FROM schema_version")[0],
              (SqlRow{std::int64_t{3}, std::int64_t{1}}));
}

}  // namespace
}  // namespace ksrv
