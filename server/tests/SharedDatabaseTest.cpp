// Several server processes on one PostgreSQL database, as behind a load balancer:
// they keep nothing between requests, so any of them answers for any player.
#include <future>
#include <thread>
#include "PostgresDatabase.h"
#include "Schema.h"
#include "support/ServerFixture.h"

namespace {

class SharedDatabase : public ServerTest {
protected:
    // A second server on the same database as the fixture's, with the same settings.
    std::unique_ptr<ksrv::BackendServer> startAnother() {
        std::string error;
        auto other = ksrv::BackendServer::start(settings, error);
        EXPECT_TRUE(other) << error;
        return other;
    }
    static Reply postTo(ksrv::BackendServer& to, const std::string& name, const json& body,
                        const std::string& ticket = "") {
        httplib::Client c("127.0.0.1", to.port());
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
        return toReply(c.Post(route(name).c_str(), headers, body.dump(), "application/json"));
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, SharedDatabase, ::testing::Values("postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(SharedDatabase, APlayerRegisteredOnOneServerIsServedByTheOther) {
    auto other = startAnother();
    ASSERT_TRUE(other);
    const Player ana = registerPlayer("ana@example.com");
    const std::string record = "3|5|5000|0|0|0|0|1|0|0|0|0|0|1|1|0|2|0|0|0|0|0|5|0|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|7";
    ASSERT_EQ(post("data/update", {{"Data", {{"Datos", record}}}}, ana.ticket).status, 200);

    // The ticket one server issued opens the other, and the record is the same there.
    const Reply data = postTo(*other, "data/get", json::object(), ana.ticket);
    ASSERT_EQ(data.status, 200) << data.text;
    EXPECT_EQ(data.body["Data"]["Datos"], record);
    const Reply login = postTo(*other, "login", {{"Email", ana.email}, {"Password", ana.password}});
    ASSERT_EQ(login.status, 200) << login.text;
    EXPECT_EQ(login.body["PlayerId"], ana.id);
    EXPECT_EQ(postTo(*other, "login", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}}).status, 200);
}

TEST_P(SharedDatabase, EveryRequestThreadHasAConnectionOfItsOwn) {
    constexpr int kThreads = 12;
    settings.threads = kThreads;
    auto wide = startAnother();
    ASSERT_TRUE(wide);
    const Player ana = registerPlayer("ana@example.com");
    std::string error;
    auto db = ksrv::PostgresDatabase::open(settings.database, error);
    ASSERT_TRUE(db) << error;

    // The record table is held, so every record read waits inside its transaction with a
    // connection in hand; each request thread must have one.
    std::promise<void> locked, release;
    std::thread holder([&] {
        db->transaction([&](ksrv::Transaction& tx) {
            tx.execute("LOCK TABLE player_data IN ACCESS EXCLUSIVE MODE");
            locked.set_value();
            release.get_future().wait();
        });
    });
    locked.get_future().wait();
    std::vector<std::future<Reply>> reads;
    for (int i = 0; i < kThreads; ++i)
        reads.push_back(std::async(std::launch::async, [&] { return postTo(*wide, "data/get", json::object(), ana.ticket); }));
    std::int64_t waiting = 0;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         waiting < kThreads && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        db->transaction([&](ksrv::Transaction& tx) {
            waiting = std::get<std::int64_t>(
                tx.query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                         "AND wait_event_type = 'Lock'")[0][0]);
        });
    release.set_value();
    holder.join();
    EXPECT_EQ(waiting, kThreads);
    for (auto& read : reads) EXPECT_EQ(read.get().status, 200);
}

TEST_P(SharedDatabase, ServersStartingTogetherMigrateOnce) {
    // The fixture's server has migrated this database; a fresh one is migrated by
    // four servers that start at the same moment.
    settings.database = *testDatabase("postgresql", "migrate_together");
    std::vector<std::unique_ptr<ksrv::BackendServer>> servers(4);
    std::vector<std::string> errors(servers.size());
    std::vector<std::thread> starting;
    for (std::size_t i = 0; i < servers.size(); ++i)
        starting.emplace_back([&, i] { servers[i] = ksrv::BackendServer::start(settings, errors[i]); });
    for (auto& t : starting) t.join();
    for (std::size_t i = 0; i < servers.size(); ++i) EXPECT_TRUE(servers[i]) << errors[i];

    std::string error;
    auto db = ksrv::PostgresDatabase::open(settings.database, error);
    ASSERT_TRUE(db) << error;
    db->transaction([](ksrv::Transaction& tx) {
        const auto rows = tx.query("SELECT COUNT(*), MAX(version) FROM schema_version");
        EXPECT_EQ(rows.at(0).at(0), ksrv::SqlValue(std::int64_t{1}));
        EXPECT_EQ(rows.at(0).at(1), ksrv::SqlValue(std::int64_t{ksrv::schemaSteps().back().first}));
    });
    const Reply reg = postTo(*servers[3], "register", {{"Email", "bo@example.com"}, {"Password", "secret1"}});
    ASSERT_EQ(reg.status, 200) << reg.text;
    EXPECT_EQ(postTo(*servers[0], "data/get", json::object(), reg.body["SessionTicket"]).status, 200);
}

}  // namespace
