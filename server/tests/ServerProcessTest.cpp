// The korvalis-server program under faults: killed in the middle of uploads, restarted
// while players upload, flooded with wrong passwords from one address. Every request goes
// to 127.0.0.1 from loopback addresses only, and each test is bounded in requests and time.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "support/GameClient.h"
#include "support/ServerProcess.h"
#include "support/TestDatabases.h"

using nlohmann::json;
using ksrv::test::GameClient;
using ksrv::test::GameReply;
namespace fs = std::filesystem;

namespace {

const std::string kTitle = "/v1/titles/korvalis/";

// The record as the game uploads it, long enough that a torn write would show: every
// field carries the same generation.
std::string recordOf(int generation) {
    std::string record;
    // Generation 7 gives "7|7|7" and so on: one character for the first field, two for each later
    // one, so the loop ends at 9001 characters.
    for (int field = 0; record.size() < 9000; ++field) record += (field ? "|" : "") + std::to_string(generation);
    return record;
}

// The generation a stored record holds, or -1 when it is not one whole record.
int generationOf(const std::string& record) {
    // atoi stops at the first bar, so "12|12|..." yields 12. The record is then rebuilt from that
    // number and compared whole: a record that is cut short, empty or mixed from two generations
    // differs somewhere and gives -1.
    const int generation = std::atoi(record.c_str());
    return record == recordOf(generation) ? generation : -1;
}

// The atomics make a Player neither copyable nor movable, so the tests hold it by unique_ptr, and
// an uploading thread can keep a raw pointer to it. At any kill, acknowledged and sent bound the
// generation the database may hold.
struct Player {
    std::unique_ptr<GameClient> client;
    std::string email, ticket;
    std::atomic<int> acknowledged{0};  // the last generation answered 200
    std::atomic<int> sent{0};          // the last generation sent
};

// Runs the real server binary once per test on the database engine named by the parameter. The
// server object outlives a stop, so a test can start the same server again on the same database.
class ServerProcess : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const auto where = testDatabase(GetParam(), currentTestName());
        // A skip returns from SetUp before a server exists. TearDown still runs, which is why it
        // checks the pointer.
        if (!where) GTEST_SKIP() << GetParam() << " is not available on this machine";
        log_ = (fs::temp_directory_path() / ("korvalis-server-" + currentTestName() + ".log")).string();
        fs::remove(log_);
        // Two of the tests upload with eight players at once, as many as the request threads asked
        // for here.
        server = std::make_unique<ksrv::test::ServerProcess>(
            KORVALIS_SERVER_BINARY, std::vector<std::string>{"--db", *where, "--threads", "8"}, log_);
        startServer();
    }
    void TearDown() override {
        if (server) server->stop(SIGTERM);
        fs::remove(log_);
    }

    // Also used after a stop. The players' clients keep the base URL they were built with, so a
    // restarted server must answer at the same address.
    void startServer() {
        std::string error;
        ASSERT_TRUE(server->start(error)) << error;
        ASSERT_TRUE(server->waitUntilReady(error)) << error;
    }

    // The last argument turns parse exceptions off: text that is not JSON gives a discarded value.
    static json parsed(const GameReply& reply) { return json::parse(reply.text, nullptr, false); }

    // Player i is always p0, p1 and so on with the same password, so call it once per fresh
    // database. The client and ticket made here are kept through later restarts.
    std::vector<std::unique_ptr<Player>> registerPlayers(int count, const std::string& fromAddress = "") {
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < count; ++i) {
            auto player = std::make_unique<Player>();
            player->client = std::make_unique<GameClient>(server->baseUrl(), fromAddress);
            player->email = "p" + std::to_string(i) + "@example.com";
            const GameReply reply =
                player->client->post(kTitle + "register", json{{"Email", player->email}, {"Password", "secret1"}}.dump());
            EXPECT_EQ(reply.status, 200) << reply.failure << reply.text;
            player->ticket = parsed(reply).value("SessionTicket", "");
            players.push_back(std::move(player));
        }
        return players;
    }

    // The same record goes under both names in one request. If the two ever differ in the
    // database, only part of an upload was stored.
    static GameReply upload(Player& player, int generation) {
        const std::string record = recordOf(generation);
        return player.client->post(kTitle + "data/update", json{{"Data", {{"Datos", record}, {"Respaldo", record}}}}.dump(),
                                   player.ticket);
    }

    std::unique_ptr<ksrv::test::ServerProcess> server;

private:
    std::string log_;
};
// The lambda ends each test's name with its engine, such as "/sqlite".
INSTANTIATE_TEST_SUITE_P(Engines, ServerProcess, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(ServerProcess, AKillMidUploadLeavesEachRecordTheOldOrTheNewOne) {
    auto players = registerPlayers(8);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // The seed is printed with any failure below, so the same kill delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 3; ++round) {
        std::atomic<bool> killed{false};
        std::vector<std::thread> uploading;
        for (auto& p : players)
            uploading.emplace_back([&, player = p.get()] {
                while (!killed) {
                    // Counted before sending: an upload cut off by the kill may be stored although
                    // no answer came, and sent must already include it.
                    const int generation = ++player->sent;
                    // Only this thread uploads for the player, one request at a time, so
                    // acknowledged never goes down. A failed upload leaves it as it was.
                    if (upload(*player, generation).status == 200) player->acknowledged = generation;
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(150, 600)(random)));
        // Set before the kill, so a thread sends at most one more upload. Set afterwards, the
        // threads would keep raising sent against a dead server and loosen the upper bound checked
        // below.
        killed = true;  // what is in flight now meets the kill
        server->stop(SIGKILL);
        // Joined before the restart, so no late upload reaches the new process and the clients are
        // free for the reads below.
        for (auto& t : uploading) t.join();

        startServer();
        for (auto& p : players) {
            const GameReply reply = p->client->post(kTitle + "data/get", "{}", p->ticket);
            ASSERT_EQ(reply.status, 200) << reply.failure << reply.text;
            const json data = parsed(reply)["Data"];
            const int stored = generationOf(data.value("Datos", ""));
            // Two broken records would agree at -1, but the next check then fails, as acknowledged
            // is at least 0. With 40 acknowledged and 41 sent, 40 and 41 pass, while 39 is a lost
            // upload.
            EXPECT_EQ(stored, generationOf(data.value("Respaldo", ""))) << p->email << ": one upload, half stored";
            // What was answered 200 is kept; nothing newer than what was sent.
            EXPECT_GE(stored, p->acknowledged.load()) << p->email << " in round " << round;
            EXPECT_LE(stored, p->sent.load()) << p->email;
        }
    }
}

// Each player has one thread uploading without a pause through a stop and a start, first with
// SIGTERM and then with SIGKILL. Uploads that fail while the server is down are expected and
// ignored.
TEST_P(ServerProcess, AfterARestartUnderLoadEveryPlayersNextUploadSucceeds) {
    auto players = registerPlayers(8);
    for (const int signal : {SIGTERM, SIGKILL}) {
        std::atomic<int> restarts{0};  // counts up when the server is back
        std::atomic<bool> done{false};
        std::mutex mutex;
        std::vector<std::string> failures;
        std::vector<std::thread> uploading;
        for (auto& p : players)
            uploading.emplace_back([&, player = p.get()] {
                bool checked = false;
                while (!done) {
                    // The first upload begun once the server is back must go through, on the
                    // connection the player had, as the game sends it: once, no retry.
                    const bool afterRestart = restarts > 0 && !checked;
                    // afterRestart was read before this upload began, so one that started against
                    // the old process and failed is not blamed on the new one.
                    const GameReply reply = upload(*player, ++player->sent);
                    if (!afterRestart) continue;
                    checked = true;
                    if (reply.status != 200) {
                        std::lock_guard lock(mutex);
                        failures.push_back(player->email + ": " + std::to_string(reply.status) + " " + reply.failure);
                    }
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto stopping = std::chrono::steady_clock::now();
        server->stop(signal);
        EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(3)) << "stopping took long";
        startServer();
        // Raised only after startServer has waited for readiness; earlier, the judged upload could
        // meet a server still starting.
        ++restarts;
        // Leaves the threads time to finish what they were sending and make the one upload that is
        // judged.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        done = true;
        for (auto& t : uploading) t.join();
        // The message is built only when the check fails, so front() is not called on an empty
        // list. The threads are joined, so no lock is needed.
        EXPECT_TRUE(failures.empty()) << "signal " << signal << ": " << failures.size() << " failed, first "
                                      << failures.front();
    }
}

TEST_P(ServerProcess, AFloodOfWrongPasswordsFromOneAddressIsHeldWhileOthersPlayOn) {
    auto players = registerPlayers(4);
    std::atomic<bool> flooding{true};
    std::atomic<int> refused{0}, held{0}, unexpected{0};
    std::string heldMessage;
    std::thread flood([&] {
        GameClient attacker(server->baseUrl(), "127.0.0.2");
        for (int i = 0; i < 80; ++i) {
            // Every guess names a different e-mail, so failures add up for the sending address and
            // not for one account.
            const json body = {{"Email", "guess" + std::to_string(i) + "@example.com"}, {"Password", "guess"}};
            const GameReply reply = attacker.post(kTitle + "login", body.dump());
            if (reply.status == 401) ++refused;
            else if (reply.status == 429) {
                ++held;
                heldMessage = parsed(reply).value("ErrorMessage", "");
            } else ++unexpected;
        }
        // Lets the players stop once they have done their three rounds.
        flooding = false;
    });
    // Meanwhile players from two other addresses log in and upload, again and again.
    std::vector<std::thread> playing;
    std::atomic<int> played{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    for (std::size_t i = 0; i < players.size(); ++i)
        playing.emplace_back([&, i] {
            GameClient client(server->baseUrl(), i % 2 ? "127.0.0.3" : "127.0.0.1");
            // At least three rounds, and more while the flood lasts. The break below caps this at
            // 22 rounds, 0 to 21.
            for (int round = 0; round < 3 || flooding; ++round) {
                const json login = {{"Email", players[i]->email}, {"Password", "secret1"}};
                const GameReply in = client.post(kTitle + "login", login.dump());
                const std::string ticket = parsed(in).value("SessionTicket", "");
                const std::string record = recordOf(round);
                const GameReply up = client.post(kTitle + "data/update", json{{"Data", {{"Datos", record}}}}.dump(), ticket);
                if (in.status == 200 && up.status == 200) {
                    ++played;
                } else {
                    std::lock_guard lock(mutex);
                    failures.push_back(players[i]->email + ": log-in " + std::to_string(in.status) + " upload " +
                                       std::to_string(up.status) + " " + in.text);
                }
                if (round > 20) break;
            }
        });
    flood.join();
    for (auto& t : playing) t.join();
    // The address gets 20 wrong passwords answered with 401; the other 60 of the 80 are turned
    // away with 429.
    EXPECT_EQ(refused, 20);
    EXPECT_EQ(held, 60);
    EXPECT_EQ(unexpected, 0);
    EXPECT_EQ(heldMessage, "Too many failed log-ins. Please try again later.");
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, first " << failures.front();
    // Four players with at least three rounds each make 12.
    EXPECT_GE(played, 12);
}

}  // namespace
