// Load on the game's backend: simulated players, each registering, uploading its
// progress record, reporting points and reading both leaderboard lists. Runs once
// against one server on SQLite and once against two server processes sharing one
// throwaway PostgreSQL cluster, every request to 127.0.0.1 only. Prints requests per
// second, the median and 99th-percentile latency of each kind of request, and the
// errors (there must be none). Stops itself within three minutes.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "support/PostgresCluster.h"
#include "support/ServerProcess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

// Both the default and the highest number that --players accepts.
constexpr int kMaxPlayers = 1000;
constexpr auto kTimeLimit = std::chrono::seconds(180);
constexpr auto kSetUpTime = std::chrono::seconds(20);  // kept back for starting and stopping
constexpr int kServerThreads = 8;
constexpr const char* kTitle = "korvalis";
constexpr const char* kStatistic = "DivOduzira";
constexpr int kRecordFields = 43;

// The values are indices into kKindNames, kPaths and Results::millis, and they also help choose
// the server in playOne. A new kind has to go before kKinds and at the same place in both tables.
enum Kind { Register, Upload, Report, Top, Around, kKinds };
const char* kKindNames[kKinds] = {"register", "data/update", "statistics/update", "leaderboard top 10",
                                  "leaderboard around 9"};
const char* kPaths[kKinds] = {"register", "data/update", "statistics/update", "leaderboard", "leaderboard/around"};

struct Options {
    int players = kMaxPlayers;
    int clients = 16;
    bool sqlite = true, postgresql = true;
};

// Shared by the worker threads of one load call. The mutex guards the writes; load reads the
// fields without it, which it may do because the workers have been joined by then.
struct Results {
    std::mutex mutex;
    std::vector<double> millis[kKinds];
    int errors = 0;
    int playersRun = 0;
    std::vector<std::string> firstErrors;

    void add(Kind kind, double ms) {
        std::lock_guard lock(mutex);
        millis[kind].push_back(ms);
    }
    // Counts each failure but keeps the text of the first five, so a server that stops answering
    // does not flood the report.
    void fail(const std::string& what) {
        std::lock_guard lock(mutex);
        ++errors;
        if (firstErrors.size() < 5) firstErrors.push_back(what);
    }
};

// The progress record as the game uploads it: 43 whole numbers joined by '|'.
std::string recordOf(int player) {
    std::string record;
    for (int field = 0; field < kRecordFields; ++field) {
        if (field) record += '|';
        // Field 0 stays within 0 to 59, field 2 grows by 7 with each player and the rest lie
        // between 0 and 10. Player 3 gets 3 in field 0, 5021 in field 2 and (93 + 5) % 11 = 10 in
        // field 5.
        long value = field == 0 ? player % 60 : field == 2 ? 5000 + player * 7L : (player * 31L + field) % 11;
        record += std::to_string(value);
    }
    return record;
}

using ksrv::test::ServerProcess;

// A korvalis-server process of its own, with an outbox and a log in the run's folder.
std::unique_ptr<ServerProcess> startServer(const std::string& database, const fs::path& folder, int index,
                                           std::string& error) {
    // The index keeps apart the outboxes and logs of servers that run side by side in one folder.
    fs::path outbox = folder / ("outbox" + std::to_string(index));
    fs::create_directories(outbox);
    auto server = std::make_unique<ServerProcess>(
        KORVALIS_SERVER_BINARY,
        std::vector<std::string>{"--db", database, "--outbox", outbox.string(), "--threads",
                                 std::to_string(kServerThreads)},
        (folder / ("server" + std::to_string(index) + ".log")).string());
    // A null result means that the process did not start; the reason is then in error.
    if (!server->start(error)) return nullptr;
    return server;
}

// One simulated player, its requests spread over the servers in turn.
void playOne(int player, const std::string& runId, std::vector<std::unique_ptr<httplib::Client>>& clients,
             Results& results) {
    // Empty until registration succeeds, so the first request goes out without an Authorization
    // header and the later ones carry the ticket.
    std::string ticket;
    auto send = [&](Kind kind, const json& body) -> std::optional<json> {
        // With two servers the kinds alternate: player 3 registers at server 1, uploads at server
        // 0 and reports at server 1. A ticket from one server is therefore used at the other on
        // the very next request.
        httplib::Client& client = *clients[(player + kind) % clients.size()];
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
        std::string path = std::string("/v1/titles/") + kTitle + "/" + kPaths[kind];
        auto t0 = Clock::now();
        auto res = client.Post(path.c_str(), headers, body.dump(), "application/json");
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // A request without an answer counts as an error but adds no latency, so it is missing
        // from the request count too.
        if (!res) {
            results.fail(std::string(kKindNames[kind]) + ": no answer (" + httplib::to_string(res.error()) + ")");
            return std::nullopt;
        }
        // Recorded before the status is checked, so refused requests are part of the percentiles
        // as well.
        results.add(kind, ms);
        if (res->status != 200) {
            results.fail(std::string(kKindNames[kind]) + ": HTTP " + std::to_string(res->status) + " " + res->body);
            return std::nullopt;
        }
        // With exceptions switched off, bad JSON gives a discarded value. That is not an object,
        // so the next check catches it.
        json answer = json::parse(res->body, nullptr, false);
        if (!answer.is_object()) {
            results.fail(std::string(kKindNames[kind]) + ": an answer that is not a JSON object");
            return std::nullopt;
        }
        return answer;
    };

    std::string email = "player" + std::to_string(player) + "-" + runId + "@bench.example";
    // The run id in the address keeps accounts from different runs apart even when the player
    // number is the same.
    auto registered = send(Register, {{"Email", email},
                                      {"Password", "bench-password-" + std::to_string(player)},
                                      {"RequireBothUsernameAndEmail", false}});
    // The other requests need the ticket. Without it the player ends here and is left out of
    // playersRun.
    if (!registered || !registered->contains("SessionTicket")) return;
    ticket = (*registered)["SessionTicket"].get<std::string>();
    send(Upload, {{"Data", {{"Datos", recordOf(player)}}}});
    // Scatters the scores over 0 to 99999: player 13 reports 102947 % 100000 = 2947. As 7919 and
    // 100000 have no common factor, no two players of a run report the same value.
    send(Report, {{"Statistics", json::array({{{"StatisticName", kStatistic}, {"Value", (player * 7919) % 100000}}})}});
    // A failed send has already been counted, so the contents are checked just when there is an
    // answer; otherwise one fault would count twice.
    if (auto top = send(Top, {{"StatisticName", kStatistic}, {"StartPosition", 0}, {"MaxResultsCount", 10}});
        top && (!top->contains("Leaderboard") || (*top)["Leaderboard"].empty() || (*top)["Leaderboard"].size() > 10))
        results.fail("leaderboard top 10: not a list of 1 to 10 rows");
    if (auto around = send(Around, {{"StatisticName", kStatistic}, {"MaxResultsCount", 9}});
        around && (!around->contains("Leaderboard") || (*around)["Leaderboard"].empty()))
        results.fail("leaderboard around 9: the player is not in the list");
    std::lock_guard lock(results.mutex);
    ++results.playersRun;
}

// Sorts the caller's vector in place and picks the nearest rank. For 1000 values and p 0.99 that
// is 0.99 * 999 + 0.5 = 989.51, so index 989. An empty vector gives 0.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

// Runs every player against the servers; false when the run had errors.
bool load(const std::string& title, const std::vector<int>& ports, const Options& options,
          Clock::time_point deadline) {
    Results results;
    // Hands out player numbers to all workers, so each number is played at most once and a quick
    // worker takes more of them.
    std::atomic<int> next{0};
    std::string runId = std::to_string(getpid()) + "-" + std::to_string(Clock::now().time_since_epoch().count() % 100000);
    auto t0 = Clock::now();
    std::vector<std::thread> workers;
    for (int w = 0; w < options.clients; ++w)
        workers.emplace_back([&] {
            // Each worker has its own client for each server, so threads do not share a connection
            // or wait for one another.
            std::vector<std::unique_ptr<httplib::Client>> clients;
            for (int port : ports) {
                auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
                // A connection per request: the server gives each open connection a thread
                // of its own, so idle kept-alive ones would hold its threads.
                c->set_keep_alive(false);
                // Sends small requests at once instead of holding them back to be joined with
                // later data, which would distort the latencies.
                c->set_tcp_nodelay(true);
                c->set_read_timeout(10);
                c->set_write_timeout(10);
                clients.push_back(std::move(c));
            }
            // The deadline is checked between players, so one that has begun still makes its
            // remaining requests. The counter may run past the number of players, as each worker
            // takes one number too many before it leaves.
            for (int player; (player = next++) < options.players && Clock::now() < deadline;)
                playOne(player, runId, clients, results);
        });
    // Everything below reads results without locking, so the workers have to be finished first.
    for (auto& w : workers) w.join();
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();

    std::size_t requests = 0;
    for (auto& m : results.millis) requests += m.size();
    std::printf("%s: %d players, %d at a time, %zu requests in %.1f s: %.0f requests/s, %d errors\n", title.c_str(),
                results.playersRun, options.clients, requests, seconds, requests / seconds, results.errors);
    if (results.playersRun < options.players)
        std::printf("  stopped at the time limit: %d of %d players ran\n", results.playersRun, options.players);
    std::printf("  %-22s %8s %9s %9s\n", "request", "count", "p50 ms", "p99 ms");
    for (int k = 0; k < kKinds; ++k)
        std::printf("  %-22s %8zu %9.1f %9.1f\n", kKindNames[k], results.millis[k].size(),
                    percentile(results.millis[k], 0.5), percentile(results.millis[k], 0.99));
    for (const std::string& e : results.firstErrors) std::printf("  error: %s\n", e.c_str());
    // The time-limit thread ends the process with _Exit, which need not write out buffered text;
    // flushing here keeps a finished report.
    std::fflush(stdout);
    return results.errors == 0;
}

bool startAll(std::vector<std::unique_ptr<ServerProcess>>& servers, const std::string& database, const fs::path& folder,
              int count) {
    std::string error;
    for (int i = 0; i < count; ++i) {  // started together, so they migrate the database at the same moment
        auto server = startServer(database, folder, i, error);
        // Servers started so far stay in the caller's vector, which owns them also when this
        // function fails.
        if (!server) break;
        servers.push_back(std::move(server));
    }
    // Once error holds a reason the remaining waits are skipped, so one failure is reported
    // without waiting for the other servers.
    for (auto& s : servers)
        if (error.empty()) s->waitUntilReady(error);
    if (error.empty() && static_cast<int>(servers.size()) == count) return true;
    std::printf("  could not start the servers: %s\n", error.c_str());
    return false;
}

std::vector<int> portsOf(const std::vector<std::unique_ptr<ServerProcess>>& servers) {
    std::vector<int> ports;
    for (auto& s : servers) ports.push_back(s->port());
    return ports;
}

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Reads the value that follows an option and moves i past it. A missing value, trailing
        // characters as in "12x" or a number out of range gives false and leaves the option
        // unchanged.
        auto number = [&](int low, int high, int& into) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < low || v > high) return false;
            into = static_cast<int>(v);
            return true;
        };
        if (arg == "--players" && number(1, kMaxPlayers, options.players)) continue;
        if (arg == "--clients" && number(1, 64, options.clients)) continue;
        // An unknown word clears both flags and falls through to the usage text. At least one
        // database is thus chosen on success, which the division in main relies on.
        if (arg == "--only" && i + 1 < argc) {
            std::string which = argv[++i];
            options.sqlite = which == "sqlite";
            options.postgresql = which == "postgresql";
            if (options.sqlite || options.postgresql) continue;
        }
        std::fprintf(stderr,
                     "usage: bench_server_load [--players 1..%d] [--clients 1..64] [--only sqlite|postgresql]\n",
                     kMaxPlayers);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) return 2;
    auto start = Clock::now();
    // Whatever happens, the run ends within the limit; the servers and the database
    // are children that stop when this process goes.
    std::thread([start] {
        std::this_thread::sleep_until(start + kTimeLimit);
        std::fprintf(stderr, "bench_server_load: stopped at the three-minute limit\n");
        // Ends the process at once, without destructors or exit handlers, and with a code of its
        // own: 3, against 1 for a failed run and 2 for bad options.
        std::_Exit(3);
    }).detach();

    // mkdtemp writes the real name over the X characters, so the string has to be writable and
    // holds the finished path afterwards.
    std::string pattern = (fs::temp_directory_path() / "korvalis-load-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    fs::path folder = pattern;
    std::printf("Server load: %d players, each registering (Argon2id), uploading a %d-field record, reporting "
                "points and reading the top 10 and the 9 around it; %u cores\n",
                options.players, kRecordFields, std::thread::hardware_concurrency());
    bool ok = true;
    // With both databases each gets (180 - 20) / 2 = 80 s; a single one gets 160 s.
    auto budget = (kTimeLimit - kSetUpTime) / ((options.sqlite ? 1 : 0) + (options.postgresql ? 1 : 0));

    if (options.sqlite) {
        std::vector<std::unique_ptr<ServerProcess>> servers;
        // Taken before the servers start, so their starting time comes out of this database's
        // share.
        auto deadline = Clock::now() + budget;
        // The && keeps portsOf and load from running until the servers have reported ready.
        ok = startAll(servers, (folder / "korvalis.sqlite").string(), folder, 1) &&
             load("SQLite, one server", portsOf(servers), options, deadline);
    }
    if (options.postgresql) {
        if (!ksrv::test::PostgresCluster::findPrograms()) {
            std::printf("PostgreSQL, two servers: skipped, PostgreSQL is not installed\n");
        } else {
            auto deadline = Clock::now() + budget;
            std::string error;
            auto cluster = ksrv::test::PostgresCluster::start(error);
            // Declared after cluster, so it is destroyed first: the servers go before their
            // database on every way out of this block.
            std::vector<std::unique_ptr<ServerProcess>> servers;
            bool pgOk = false;
            // An exception becomes a failed run with its text in error, so the servers are still
            // stopped and the folder is still removed.
            try {
                pgOk = cluster && startAll(servers, cluster->createDatabase("korvalis_load"), folder, 2) &&
                       load("PostgreSQL, two servers", portsOf(servers), options, deadline);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) std::printf("PostgreSQL, two servers: %s\n", error.c_str());
            for (auto& s : servers) s->stop(SIGTERM);  // before the cluster goes
            ok = ok && pgOk;
        }
    }
    // With an error code, a folder that cannot be removed neither throws nor changes the exit
    // code.
    std::error_code ec;
    fs::remove_all(folder, ec);
    return ok ? 0 : 1;
}
