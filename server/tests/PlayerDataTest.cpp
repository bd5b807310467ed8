// The cloud record, statistics and the leaderboard lists.
#include <thread>

#include "Database.h"
#include "Leaderboard.h"
#include "support/ServerFixture.h"

using namespace std::chrono_literals;

// Drives the player record, the statistics and the leaderboard through HTTP requests. report adds
// to a player's value and then moves the clock, so the order of calls matters: among equal values,
// whoever got there earlier stands first. ranked builds a board from such reports, top and around
// read it, and rows cuts a reply down to tuples that compare in one line. The last test writes
// most of its players straight into the tables.
class PlayerData : public ServerTest {
protected:
    void report(const Player& player, long long value) {
        // The inner pairs form one object and the extra braces around it make the one-element
        // array that "Statistics" holds.
        const Reply reply = post("statistics/update",
                                 {{"Statistics", {{{"StatisticName", "DivOduzira"}, {"Value", value}}}}}, player.ticket);
        ASSERT_EQ(reply.status, 200) << reply.text;
        // Gives the next report a later time, so that ties have a definite order.
        advance(1ms);
    }
    // (position, display name, value) of each row.
    std::vector<std::tuple<int, std::string, long long>> rows(const Reply& reply) {
        std::vector<std::tuple<int, std::string, long long>> out;
        for (const json& row : reply.body["Leaderboard"])
            out.emplace_back(row["Position"], row["DisplayName"], row["StatValue"]);
        return out;
    }
    Reply top(const Player& caller, int start, int count) {
        return post("leaderboard", {{"StatisticName", "DivOduzira"}, {"StartPosition", start}, {"MaxResultsCount", count}},
                    caller.ticket);
    }
    Reply around(const Player& caller, int count) {
        return post("leaderboard/around", {{"StatisticName", "DivOduzira"}, {"MaxResultsCount", count}}, caller.ticket);
    }
    // Players p0..p(n-1), named, p0 holding the highest value.
    std::vector<Player> ranked(int n) {
        std::vector<Player> players;
        for (int i = 0; i < n; ++i) {
            const std::string tag = std::string("p").append(std::to_string(i));
            players.push_back(registerPlayer(tag + "@example.com"));
            post("display-name", {{"DisplayName", tag + "name"}}, players.back().ticket);
            report(players.back(), 1000 - i * 10);
        }
        return players;
    }
};
SERVER_TEST_ON_EVERY_ENGINE(PlayerData);

TEST_P(PlayerData, TheRecordIsKeptAndReplacedPerKey) {
    const Player ana = registerPlayer("ana@example.com");
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).body, (json{{"Data", json::object()}}));
    ASSERT_EQ(post("data/update", {{"Data", {{"Datos", "0|5|5000"}, {"Other", "x"}}}}, ana.ticket).status, 200);
    // Names only Datos: its value is replaced, while Other must survive the update.
    ASSERT_EQ(post("data/update", {{"Data", {{"Datos", "1|6|7000"}}}}, ana.ticket).status, 200);
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).body["Data"], (json{{"Datos", "1|6|7000"}, {"Other", "x"}}));

    json eleven = json::object();
    for (int i = 0; i < 11; ++i) eleven[std::string("k").append(std::to_string(i))] = "v";
    // One body per rule: eleven keys, an empty key, a 65-character key, Data that isn't an object,
    // and no Data at all.
    const json refused[] = {json{{"Data", eleven}}, json{{"Data", {{"", "v"}}}},
                            json{{"Data", {{std::string(65, 'k'), "v"}}}}, json{{"Data", "text"}}, json::object()};
    for (const json& body : refused) EXPECT_EQ(post("data/update", body, ana.ticket).status, 400) << body.dump();
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).body["Data"]["Datos"], "1|6|7000");
}

TEST_P(PlayerData, StatisticsAddUpWithin32Bits) {
    const Player ana = registerPlayer("ana@example.com");
    ASSERT_EQ(post("display-name", {{"DisplayName", "Ana"}}, ana.ticket).status, 200);
    report(ana, 120);
    report(ana, 30);
    // The same statistic twice in one request counts twice: 120 + 30 + 25 + 25 = 200.
    ASSERT_EQ(post("statistics/update", {{"Statistics", {{{"StatisticName", "DivOduzira"}, {"Value", 25}},
                                                         {{"StatisticName", "DivOduzira"}, {"Value", 25}}}}}, ana.ticket).status, 200);
    // decltype(rows({})) only names the return type; that call is never run.
    EXPECT_EQ(rows(top(ana, 0, 10)), (decltype(rows({})){{0, "Ana", 200}}));

    report(ana, 2147483647);
    // The sum stops at the 32-bit maximum instead of wrapping, and a further report leaves it
    // there.
    report(ana, 2147483647);
    EXPECT_EQ(std::get<2>(rows(top(ana, 0, 1))[0]), 2147483647);
    // The lowest 32-bit value is still accepted. 2147483647 - 2147483648 = -1 also shows that
    // nothing beyond the maximum was remembered.
    report(ana, -2147483648LL);
    EXPECT_EQ(std::get<2>(rows(top(ana, 0, 1))[0]), -1);

    // One past the 32-bit maximum, an empty name, and no name.
    for (const json& statistic : {json{{"StatisticName", "DivOduzira"}, {"Value", 2147483648LL}},
                                  json{{"StatisticName", ""}, {"Value", 1}}, json{{"Value", 1}}})
        EXPECT_EQ(post("statistics/update", {{"Statistics", {statistic}}}, ana.ticket).status, 400) << statistic.dump();
    EXPECT_EQ(post("statistics/update", {{"Statistics", json::array()}}, ana.ticket).status, 400);
}

TEST_P(PlayerData, ReportsFromManyThreadsAtOnceAllCount) {
    const Player ana = registerPlayer("ana@example.com");
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            // A client per thread lets the requests overlap.
            httplib::Client own("127.0.0.1", server->port());
            const httplib::Headers headers{{"Authorization", "Bearer " + ana.ticket}};
            const std::string body = json{{"Statistics", {{{"StatisticName", "DivOduzira"}, {"Value", 1}}}}}.dump();
            for (int i = 0; i < 20; ++i) {
                const auto result = own.Post(route("statistics/update").c_str(), headers, body, "application/json");
                EXPECT_TRUE(result && result->status == 200);
            }
        });
    for (auto& thread : threads) thread.join();
    // 6 threads times 20 reports of 1; an update lost between reading and writing would leave less
    // than 120.
    EXPECT_EQ(std::get<2>(rows(top(ana, 0, 1))[0]), 120);
}

TEST_P(PlayerData, TopListOrdersByValueThenWhoReachedItFirst) {
    const auto players = ranked(4);  // 1000, 990, 980, 970
    report(players[3], 20);          // 990, reached after p1
    report(players[2], 10);          // 990 too, later still
    // Equal values still get positions of their own, 1 to 3, in the order they were reached.
    EXPECT_EQ(rows(top(players[0], 0, 10)), (decltype(rows({})){
        {0, "p0name", 1000}, {1, "p1name", 990}, {2, "p3name", 990}, {3, "p2name", 990}}));
    // Position counts from the top of the board, not from the start of the requested slice.
    EXPECT_EQ(rows(top(players[0], 2, 10)), (decltype(rows({})){{2, "p3name", 990}, {3, "p2name", 990}}));
    EXPECT_TRUE(top(players[0], 4, 10).body["Leaderboard"].empty());
    EXPECT_EQ(top(players[0], 0, 10).body["Leaderboard"][0]["PlayerId"], players[0].id);
    for (const auto& [start, count] : {std::pair{-1, 10}, {0, 0}, {0, 101}})
        EXPECT_EQ(top(players[0], start, count).status, 400) << start << " " << count;
}

TEST_P(PlayerData, AroundListKeepsTheCallerInsideAtTheEdges) {
    const auto players = ranked(12);
    const auto positions = [&](const Player& caller, int count) {
        std::vector<int> out;
        for (const auto& row : rows(around(caller, count))) out.push_back(std::get<0>(row));
        return out;
    };
    EXPECT_EQ(positions(players[0], 9), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // With 9 rows the caller has 4 on either side: 6 gives 2 to 10. At an edge the window shifts
    // instead of shrinking, so 0 gives 0 to 8 and 11 gives 3 to 11.
    EXPECT_EQ(positions(players[6], 9), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(positions(players[11], 9), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(positions(players[5], 1), (std::vector<int>{5}));
    // A count larger than the board returns the whole board.
    EXPECT_EQ(positions(players[5], 100).size(), 12u);

    // One who never reported stands after everyone at 0 or more, with 0.
    const Player newcomer = registerPlayer("new@example.com");
    const auto list = around(newcomer, 9).body["Leaderboard"];
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.back()["PlayerId"], newcomer.id);
    EXPECT_EQ(list.back()["Position"], 12);
    EXPECT_EQ(list.back()["StatValue"], 0);
    EXPECT_EQ(list.back()["DisplayName"], "");
    // The newcomer follows positions 0 to 11 at 12, so nine rows ending there begin at 4.
    EXPECT_EQ(list.front()["Position"], 4);

    // Alone on the board.
    const Reply lonely = post("leaderboard/around", {{"StatisticName", "Other"}, {"MaxResultsCount", 9}}, newcomer.ticket);
    EXPECT_EQ(rows(lonely), (decltype(rows({})){{0, "", 0}}));
}

// A board of 200,000 players loaded in bulk, with many equal values and negative ones: the
// window around a player deep in it holds the same rows, at the same positions, as the top
// list read from that position, and a player who leaves moves those after up by one.
TEST_P(PlayerData, AroundListDeepInABigBoardMatchesTheTopList) {
    constexpr long long kBulk = 200000;
    std::string error;
    auto db = ksrv::openDatabase(settings.database, error);
    ASSERT_TRUE(db) << error;
    db->transaction([&](ksrv::Transaction& tx) {
        // i runs from 0 to 199,999 and the values from -1000 to 28,999. 7919 shares no factor with
        // 30,000, so a value comes back only after 30,000 rows, giving it 6 or 7 holders. As
        // 30,000 % 7 is 5, those holders all differ in reached_at.
        tx.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO player_statistics (player_id, stat_name, stat_value, reached_at) "
                   "SELECT 'bulk' || (1000000 + i), 'DivOduzira', (i * 7919) % 30000 - 1000, i % 7 FROM n",
                   {kBulk - 1});
        // Builds the ids with the same expression as above, so that the statistics and the players
        // match up.
        tx.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO players (id, email, password_hash, display_name, created_at) "
                   "SELECT 'bulk' || (1000000 + i), 'bulk' || i || '@example.com', '-', 'b' || i, 0 FROM n",
                   {kBulk - 1});
        // The rows above were written directly, not reported, so these statements have to come
        // after them.
        for (const std::string& sql : ksrv::recountStatistics()) tx.execute(sql);
    });
    const Player ana = registerPlayer("ana@example.com"), bea = registerPlayer("bea@example.com");
    report(bea, 21000);
    report(ana, 21000);  // equal to bea, and to bulk players who reached it earlier
    // Row 4 is the middle of nine, so the caller must be there and the top list has to start at
    // rank - 4. Whole rows are compared, ids and names included.
    const auto windowMatchesTop = [&](const Player& caller, long long expectedRank) {
        const Reply window = around(caller, 9);
        ASSERT_EQ(window.status, 200) << window.text;
        ASSERT_EQ(window.body["Leaderboard"].size(), 9u);
        const long long rank = window.body["Leaderboard"][4]["Position"];
        EXPECT_EQ(window.body["Leaderboard"][4]["PlayerId"], caller.id);
        EXPECT_EQ(rank, expectedRank);
        EXPECT_EQ(window.body["Leaderboard"], top(caller, static_cast<int>(rank - 4), 9).body["Leaderboard"]);
    };
    // Above 21000: 8,000 values of the 30,000, each held by about 200,000 / 30,000 players.
    long long above = 0;
    // Positions start at 0, so a player's position equals the number of players ahead. The test is
    // >= because bulk players at exactly 21000 got there before bea.
    for (long long i = 0; i < kBulk; ++i) above += (i * 7919) % 30000 - 1000 >= 21000;
    windowMatchesTop(bea, above);
    windowMatchesTop(ana, above + 1);
    ASSERT_EQ(post("player/delete", json::object(), bea.ticket).status, 200);
    // With bea gone, ana takes over her position.
    windowMatchesTop(ana, above);
}
