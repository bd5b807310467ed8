// A hostile client against the real server on loopback: huge and compressed bodies, slow
// and idle connections, floods of header lines, ambiguous framing, log-ins racing a new
// password or a deletion, lock-outs, quotas, forged log lines, links out of the web root.
// Each case checks that the attack fails and that a normal player is answered meanwhile.
#include <signal.h>
#include <sys/stat.h>

#include <future>
#include <mutex>
#include <thread>

#include "support/GameClient.h"
#include "support/RawConnection.h"
#include "support/ServerFixture.h"
#include "support/ServerProcess.h"

using namespace std::chrono_literals;
using ksrv::test::GameClient;
using ksrv::test::RawConnection;
namespace fs = std::filesystem;

namespace {

std::string head(const std::string& method, const std::string& path, const std::string& lines) {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lines + "\r\n";
}

const std::string kLogin = "/v1/titles/korvalis/login";

}  // namespace

class Attack : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override {
        s.headTimeoutMs = 1000;
        s.logRequests = true;
        s.logSink = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        };
        tune(s);
    }
    virtual void tune(ksrv::ServerSettings&) {}

    // A player's /healthz from an address of its own, and how long it took. A busy test
    // machine now and then delays one probe on its own, so a slow answer is asked again, up to
    // three times in all, and the quickest counts: a server that is really held up (its threads
    // taken by an attack) is slow every time.
    std::chrono::milliseconds healthz(const std::string& from = "127.0.0.1") {
        std::chrono::milliseconds quickest = std::chrono::hours(1);
        for (int probe = 0; probe < 3 && quickest >= 200ms; ++probe) {
            const auto start = std::chrono::steady_clock::now();
            RawConnection player(server->port(), from);
            EXPECT_TRUE(player.connected());
            player.send(head("GET", "/healthz", "Connection: close\r\n"));
            EXPECT_EQ(player.status(), 200);
            quickest = std::min(quickest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start));
        }
        return quickest;
    }

    std::mutex logMutex;
    std::vector<std::string> logLines;
};
SERVER_TEST_ON_EVERY_ENGINE(Attack);

// A body past 64 KiB is refused whatever its framing, after no more than the limit was read.
TEST_P(Attack, HugeBodiesAreRefusedInEveryTransferCoding) {
    const std::string json = "Content-Type: application/json\r\n";
    {
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(head("POST", kLogin, json + "Transfer-Encoding: chunked\r\n"));
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
        for (int i = 0; i < 4096 && attacker.send(chunk); ++i) {  // 256 MiB, unless cut off first
            if (i == 64) ADD_FAILURE() << "4 MiB of chunks were taken";
        }
        EXPECT_EQ(attacker.status(), 413);
        EXPECT_NE(attacker.received().find("RequestTooLarge"), std::string::npos);
    }
    {
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(head("POST", kLogin, json + "Content-Length: 268435456\r\n"));
        EXPECT_EQ(attacker.status(), 413);
    }
    {
        // Without a length a request has no body: what follows is read as the next request.
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(head("POST", kLogin, json) + std::string(1 << 20, '{'));
        EXPECT_EQ(attacker.status(), 400);
        EXPECT_TRUE(attacker.closedWithin(2s));
    }
    EXPECT_LT(healthz(), 200ms);
}

TEST_P(Attack, CompressedBodiesAreRefused) {
    for (const std::string coding : {"Content-Encoding: br\r\n", "Content-Encoding: gzip\r\n",
                                     "Transfer-Encoding: gzip, chunked\r\n"}) {
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(head("POST", kLogin,
                           "Content-Type: application/json\r\n" + coding +
                               (coding[0] == 'C' ? "Content-Length: 260\r\n" : "")) +
                      std::string(260, '\x1b'));
        EXPECT_EQ(attacker.status(), 415) << coding;
    }
    EXPECT_LT(healthz(), 200ms);
}

TEST_P(Attack, TooManyOrTooLongHeaderLinesAreRefused) {
    {
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(head("GET", "/healthz", ""));  // a head, then 128 MiB more of header lines
        attacker.send("GET /healthz HTTP/1.1\r\n");
        const std::string lines = [] {
            std::string text;
            for (int i = 0; i < 1000; ++i) text += "X-Filler-" + std::to_string(i) + ": " + std::string(100, 'v') + "\r\n";
            return text;
        }();
        for (int i = 0; i < 1300 && attacker.send(lines); ++i) {
        }
        EXPECT_EQ(attacker.status(), 200);  // the first request was whole
        EXPECT_NE(attacker.received().find("HTTP/1.1 431"), std::string::npos);
    }
    {
        std::string many;
        for (int i = 0; i < 101; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(head("GET", "/healthz", many));
        EXPECT_EQ(attacker.status(), 431);
    }
    EXPECT_LT(healthz(), 200ms);
}

// Requests two parsers could read two ways are refused, not guessed at.
TEST_P(Attack, AmbiguousFramingIsRefused) {
    const std::string body = R"({"Email":"a@b.co","Password":"x"})";
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    const std::string type = "Content-Type: application/json\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"two lengths", head("POST", kLogin, type + length + length) + body},
        {"a length and chunks", head("POST", kLogin, type + length + "Transfer-Encoding: chunked\r\n") + body},
        {"a bare line feed", "POST " + kLogin + " HTTP/1.1\r\nHost: a\n" + type + length + "\r\n" + body},
        {"a malformed length", head("POST", kLogin, type + "Content-Length: 3x\r\n") + body},
        {"a list of lengths", head("POST", kLogin, type + "Content-Length: 34, 34\r\n") + body},
    };
    for (const auto& [what, bytes] : cases) {
        RawConnection attacker(server->port(), "127.0.0.2");
        attacker.send(bytes);
        EXPECT_EQ(attacker.status(), 400) << what;
        EXPECT_TRUE(attacker.closedWithin(2s)) << what;
    }
}

TEST_P(Attack, PipelinedRequestsAreAnsweredInOrder) {
    RawConnection player(server->port());
    player.send(head("GET", "/version", "") + head("GET", "/nowhere", "") + head("GET", "/healthz", "Connection: close\r\n"));
    EXPECT_TRUE(player.closedWithin(5s));
    const std::string& got = player.received();
    const auto first = got.find("HTTP/1.1 200"), second = got.find("HTTP/1.1 404"), third = got.find("HTTP/1.1 200", second);
    ASSERT_NE(first, std::string::npos) << got;
    ASSERT_NE(second, std::string::npos) << got;
    ASSERT_NE(third, std::string::npos) << got;
    EXPECT_LT(first, second);
    EXPECT_NE(got.find("\"status\":\"ok\"", third), std::string::npos);
}

// 500 connections trickling their heads or saying nothing hold no thread: a player's
// health check is answered at once, and the trickling ones are cut at the head's deadline.
TEST_P(Attack, SlowAndIdleConnectionsLeaveOthersAnswered) {
    std::vector<RawConnection> slow;
    for (int i = 0; i < 500; ++i) {
        slow.emplace_back(server->port(), "127.0.1." + std::to_string(1 + i / 50));
        ASSERT_TRUE(slow.back().connected()) << i;
        if (i % 2) slow.back().send("GET /healthz HTTP/1.1\r\nX-Slow: ");
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_LT(healthz(), 200ms) << round;
        for (std::size_t i = 1; i < slow.size(); i += 2) slow[i].send("a");
        std::this_thread::sleep_for(300ms);
    }
    // Past the 1 s deadline of these tests (10 s by default) every one of them is gone.
    for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_TRUE(slow[i].closedWithin(2s)) << i;
}

TEST_P(Attack, ForgedLogLinesAreEscaped) {
    RawConnection attacker(server->port(), "127.0.0.2");
    attacker.send(head("GET", "/x%0a2027-01-03T00:00:00.000Z%20203.0.113.9%20POST%20/v1/titles/korvalis/player/delete%20200",
                       "Connection: close\r\n"));
    EXPECT_EQ(attacker.status(), 404);
    std::lock_guard lock(logMutex);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].find('\n'), std::string::npos);
    EXPECT_NE(logLines[0].find(" 127.0.0.2 GET /x\\x0a2027-01-03T00:00:00.000Z 203.0.113.9 POST "), std::string::npos)
        << logLines[0];
}

// Forms of another site cannot fire a game route: they cannot send JSON's type.
TEST_P(Attack, GameRoutesTakeOnlyJson) {
    const Player ana = registerPlayer("ana@example.com");
    const Reply form = postText(route("player/delete"), "{}", ana.ticket, "text/plain");
    EXPECT_EQ(form.status, 415);
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).status, 200);  // the account is still there
}

// ------------------------------------------------------------------ races

// A thief logs in again and again with a stolen password while the owner sets a new one:
// whatever log-in read the old password gets nothing that works once "changed" is shown.
TEST_P(Attack, LogInsRacingANewPasswordKeepNothing) {
    const Player ana = registerPlayer("ana@example.com", "stolen1");
    ASSERT_EQ(post("recovery", {{"Email", ana.email}, {"TitleId", "korvalis"}}).status, 200);
    const std::string token = linkToken();
    ASSERT_FALSE(token.empty());
    std::atomic<bool> changed{false};
    std::mutex mutex;
    std::vector<Player> won;
    std::vector<std::thread> thieves;
    for (int t = 0; t < 6; ++t)
        thieves.emplace_back([&] {
            httplib::Client to("127.0.0.1", server->port());
            for (int i = 0; i < 6 && !changed; ++i) {
                const json body = {{"Email", ana.email}, {"Password", "stolen1"}};
                const Reply reply = toReply(to.Post(route("login").c_str(), body.dump(), "application/json"));
                if (reply.status != 200) continue;
                std::lock_guard lock(mutex);
                won.push_back({reply.body["PlayerId"], reply.body["SessionTicket"], reply.body["DeviceToken"], ana.email, "stolen1"});
            }
        });
    // The change lands while the thieves are at it: once one of them is in (a busy machine
    // can take a while to hash the first password), not after a fixed time.
    for (const auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
        {
            std::lock_guard lock(mutex);
            if (!won.empty()) break;
        }
        std::this_thread::sleep_for(5ms);
    }
    const Reply reset = submit(token, "mine-again", "mine-again");
    changed = true;
    for (auto& t : thieves) t.join();
    ASSERT_EQ(reset.status, 200) << reset.text;
    ASSERT_FALSE(won.empty()) << "no log-in went through before the change: the race was not run";
    for (const Player& thief : won) {
        EXPECT_EQ(post("data/get", json::object(), thief.ticket).status, 401);
        EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", thief.deviceToken}}).status, 401);
    }
    // The owner, from her own address (the thief's failures hold back the thief's).
    GameClient owner(server->baseUrl(), "127.0.0.5");
    EXPECT_EQ(owner.post(route("login"), json({{"Email", ana.email}, {"Password", "stolen1"}}).dump()).status, 401);
    EXPECT_EQ(owner.post(route("login"), json({{"Email", ana.email}, {"Password", "mine-again"}}).dump()).status, 200);
}

// Log-ins and uploads racing a deletion: afterwards no ticket works and no row names the player.
TEST_P(Attack, WritesRacingADeletionLeaveNothing) {
    const Player ana = registerPlayer("ana@example.com");
    std::atomic<bool> deleted{false};
    std::vector<std::string> tickets;
    std::mutex mutex;
    std::vector<std::thread> racers;
    for (int t = 0; t < 6; ++t)
        racers.emplace_back([&] {
            httplib::Client to("127.0.0.1", server->port());
            httplib::Headers auth{{"Authorization", "Bearer " + ana.ticket}};
            for (int i = 0; i < 20 && !deleted; ++i) {
                const json data = {{"Data", {{"k" + std::to_string(i % 5), "v"}}}};
                to.Post(route("data/update").c_str(), auth, data.dump(), "application/json");
                const json stat = {{"Statistics", json::array({{{"StatisticName", "DivOduzira"}, {"Value", 1}}})}};
                to.Post(route("statistics/update").c_str(), auth, stat.dump(), "application/json");
                if (i % 4 == 0) {
                    const json body = {{"Email", ana.email}, {"Password", ana.password}};
                    const Reply reply = toReply(to.Post(route("login").c_str(), body.dump(), "application/json"));
                    std::lock_guard lock(mutex);
                    if (reply.status == 200) tickets.push_back(reply.body["SessionTicket"]);
                }
            }
        });
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(post("player/delete", json::object(), ana.ticket).status, 200);
    deleted = true;
    for (auto& t : racers) t.join();
    for (const std::string& ticket : tickets) EXPECT_EQ(post("data/get", json::object(), ticket).status, 401);
    EXPECT_EQ(post("data/update", {{"Data", {{"late", "v"}}}}, ana.ticket).status, 401);
    EXPECT_NE(logIn(ana.email, ana.password).status, 200);  // 401, or 429 after the racers' own failures
    // A second account by the same e-mail starts empty.
    const Player again = registerPlayer(ana.email);
    EXPECT_EQ(post("data/get", json::object(), again.ticket).body["Data"], json::object());
    const Reply board = post("leaderboard", {{"StatisticName", "DivOduzira"}, {"MaxResultsCount", 10}}, again.ticket);
    for (const json& row : board.body["Leaderboard"]) EXPECT_NE(row["PlayerId"], ana.id);
}

// ------------------------------------------------------------------ lock-out

TEST_P(Attack, FailedPasswordsElsewhereLockNoPlayerOut) {
    const Player ana = registerPlayer("ana@example.com");
    auto logInFrom = [&](const std::string& from, const json& body) {
        return GameClient(server->baseUrl(), from).post(route("login"), body.dump());
    };
    const json wrong = {{"Email", ana.email}, {"Password", "wrong-one"}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(logInFrom("127.0.0.2", wrong).status, 401) << i;
    EXPECT_EQ(logInFrom("127.0.0.2", wrong).status, 429);  // that address, at that e-mail, waits
    // The owner, from her own address, with her password or her device's token.
    EXPECT_EQ(logInFrom("127.0.0.3", {{"Email", ana.email}, {"Password", ana.password}}).status, 200);
    for (int i = 0; i < 20; ++i) logInFrom("127.0.0.4", {{"Email", "x" + std::to_string(i) + "@e.co"}, {"Password", "no"}});
    EXPECT_EQ(logInFrom("127.0.0.4", {{"Email", ana.email}, {"Password", ana.password}}).status, 429);
    EXPECT_EQ(logInFrom("127.0.0.4", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}}).status, 200);
}

class ManyAttackers : public Attack {
    void tune(ksrv::ServerSettings& s) override { s.loginFailuresSlowing = 12; }
};
SERVER_TEST_ON_EVERY_ENGINE(ManyAttackers);

// Attackers from many addresses slow one e-mail to an attempt every 5 seconds; they never stop it.
TEST_P(ManyAttackers, ManyAddressesSlowAnEmailButDoNotBlockIt) {
    const Player ana = registerPlayer("ana@example.com");
    auto logInFrom = [&](const std::string& from, const std::string& password) {
        return GameClient(server->baseUrl(), from).post(route("login"), json({{"Email", ana.email}, {"Password", password}}).dump()).status;
    };
    for (int i = 0; i < 12; ++i) EXPECT_EQ(logInFrom("127.0.2." + std::to_string(1 + i / 4), "wrong"), 401) << i;
    EXPECT_EQ(logInFrom("127.0.2.9", "wrong"), 429);
    EXPECT_EQ(logInFrom("127.0.0.3", ana.password), 429);  // slowed for everyone...
    advance(5001ms);
    EXPECT_EQ(logInFrom("127.0.0.3", ana.password), 200);  // ...but not blocked
}

// ------------------------------------------------------------------ quotas and limits

TEST_P(Attack, QuotasStopOnePlayerFillingTheServer) {
    const Player ana = registerPlayer("ana@example.com");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(post("data/update", {{"Data", {{"k" + std::to_string(i), "v"}}}}, ana.ticket).status, 200);
    const Reply eleventh = post("data/update", {{"Data", {{"k10", "v"}}}}, ana.ticket);
    EXPECT_EQ(eleventh.status, 422);
    EXPECT_EQ(eleventh.body["Error"], "QuotaExceeded");
    EXPECT_EQ(post("data/update", {{"Data", {{"k3", "again"}}}}, ana.ticket).status, 200);  // a kept key may change
    // 10 values of 10,000 bytes pass one by one, and together outgrow 50,000 bytes.
    const Player bo = registerPlayer("bo@example.com");
    int stored = 0;
    for (int i = 0; i < 10; ++i)
        if (post("data/update", {{"Data", {{"big" + std::to_string(i), std::string(10000, 'x')}}}}, bo.ticket).status == 200)
            ++stored;
    EXPECT_EQ(stored, 4);
    // Statistics: 100 names per player.
    const Player cy = registerPlayer("cy@example.com");
    for (int batch = 0; batch < 10; ++batch) {
        json stats = json::array();
        for (int i = 0; i < 10; ++i) stats.push_back({{"StatisticName", "s" + std::to_string(batch * 10 + i)}, {"Value", 1}});
        EXPECT_EQ(post("statistics/update", {{"Statistics", stats}}, cy.ticket).status, 200) << batch;
    }
    EXPECT_EQ(post("statistics/update", {{"Statistics", json::array({{{"StatisticName", "one-more"}, {"Value", 1}}})}},
                   cy.ticket)
                  .status,
              422);
}

class AddressLimits : public Attack {
    void tune(ksrv::ServerSettings& s) override { s.registrationsPerAddress = 10; }
};
SERVER_TEST_ON_EVERY_ENGINE(AddressLimits);

TEST_P(AddressLimits, RegistrationsAndAppsPerAddressAreLimited) {
    for (int i = 0; i < 10; ++i) registerPlayer("p" + std::to_string(i) + "@example.com");
    const Reply eleventh = post("register", {{"Email", "p10@example.com"}, {"Password", "secret1"}});
    EXPECT_EQ(eleventh.status, 429);
    advance(61min);
    registerPlayer("p10@example.com");
    auto app = [&](const std::string& website) {
        return postText("/api/v1/apps",
                        json({{"client_name", "x"}, {"redirect_uris", "https://a.example/cb"}, {"website", website}}).dump(),
                        "", "application/json");
    };
    EXPECT_EQ(app(std::string(40000, 'w')).status, 422);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(app("https://a.example").status, 200) << i;
    EXPECT_EQ(app("https://a.example").status, 429);
}

// An unknown e-mail costs the server the same password check as a known one.
TEST_P(Attack, UnknownEmailsTakeAsLongAsKnownOnes) {
    registerPlayer("ana@example.com");
    auto slowest = [&](const std::string& email) {
        std::chrono::nanoseconds least = std::chrono::hours(1);
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            logIn(email, "wrong-password");
            least = std::min(least, std::chrono::steady_clock::now() - start);
        }
        return least;
    };
    const auto known = slowest("ana@example.com"), unknown = slowest("nobody@example.com");
    // Without the dummy check an unknown e-mail answered about 70 times as fast; a busy test
    // machine can still slow one side's quickest try, so only a gap of 4 times counts.
    EXPECT_GT(unknown * 4, known) << "known " << known.count() << " ns, unknown " << unknown.count() << " ns";
}

// More password checks than the password threads and their queue take, all at once (from
// this one thread, so that the test's own threads take no core from the server): the rest
// are told to come back, and every other route goes on answering at once.
TEST_P(Attack, APasswordFloodIsToldToComeBackWhileOthersAreAnswered) {
    std::vector<RawConnection> flood;
    for (int i = 0; i < 150; ++i) {
        const std::string body = json({{"Email", "f" + std::to_string(i) + "@example.com"}, {"Password", "secret1"}}).dump();
        flood.emplace_back(server->port(), "127.0.7." + std::to_string(1 + i % 40));
        flood.back().send(head("POST", route("register"),
                               "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n") +
                          body);
    }
    EXPECT_LT(healthz(), 200ms);
    EXPECT_EQ(get("/version").status, 200);
    int registered = 0, busy = 0, other = 0;
    for (RawConnection& attacker : flood) {
        const int status = attacker.status(30s);
        (status == 200 ? registered : status == 503 ? busy : other)++;
        if (status == 503) {
            EXPECT_NE(attacker.received().find("Retry-After: "), std::string::npos);
        }
    }
    EXPECT_GT(busy, 0);
    EXPECT_GT(registered, 0);
    EXPECT_EQ(other, 0);
}

// ------------------------------------------------------------------ connections

class ConnectionCaps : public Attack {
    void tune(ksrv::ServerSettings& s) override {
        s.maxConnectionsPerAddress = 5;
        s.maxConnections = 12;
        s.headTimeoutMs = 10'000;  // the held connections say nothing: none goes before the test ends
    }
};
SERVER_TEST_ON_EVERY_ENGINE(ConnectionCaps);

TEST_P(ConnectionCaps, PastTheCapsConnectionsAreToldToComeBack) {
    std::vector<RawConnection> held;
    // The server takes connections in on its own threads: under load a connection opened just
    // now may not count yet. A newcomer it still lets in is held too, and the next one tried,
    // so the check waits for the count to catch up instead of for a fixed time.
    auto turnedAway = [&](const std::string& from) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < until) {
            RawConnection newcomer(server->port(), from);
            if (newcomer.status(300ms) == 503) return newcomer.received();
            held.push_back(std::move(newcomer));
        }
        return std::string();
    };
    for (int i = 0; i < 5; ++i) held.emplace_back(server->port(), "127.0.0.2");
    const std::string sixth = turnedAway("127.0.0.2");
    EXPECT_EQ(sixth.rfind("HTTP/1.1 503", 0), 0u) << sixth;
    EXPECT_NE(sixth.find("Retry-After: "), std::string::npos);
    EXPECT_EQ(held.size(), 5u) << "one address holds at most 5 connections";
    EXPECT_LT(healthz("127.0.0.3"), 200ms);  // another address still gets in
    for (int i = 0; i < 7; ++i) held.emplace_back(server->port(), "127.0.0." + std::to_string(4 + i));
    const std::string past = turnedAway("127.0.0.20");
    EXPECT_EQ(past.rfind("HTTP/1.1 503", 0), 0u) << past;
    EXPECT_LE(held.size(), 12u) << "at most 12 connections in all";
}

class BehindAProxy : public Attack {
    void tune(ksrv::ServerSettings& s) override { s.trustedProxy = "127.0.0.9"; }
};
SERVER_TEST_ON_EVERY_ENGINE(BehindAProxy);

// Only the trusted proxy names the client; anyone else's X-Forwarded-For is ignored.
TEST_P(BehindAProxy, TheClientAddressComesFromTheTrustedProxyOnly) {
    for (const auto& [from, expected] : {std::pair{"127.0.0.9", " 198.51.100.7 GET "}, std::pair{"127.0.0.2", " 127.0.0.2 GET "}}) {
        RawConnection peer(server->port(), from);
        peer.send(head("GET", "/healthz", "X-Forwarded-For: 203.0.113.1, 198.51.100.7\r\nConnection: close\r\n"));
        EXPECT_EQ(peer.status(), 200);
        std::this_thread::sleep_for(20ms);
        std::lock_guard lock(logMutex);
        ASSERT_FALSE(logLines.empty());
        EXPECT_NE(logLines.back().find(expected), std::string::npos) << logLines.back();
    }
}

TEST_P(Attack, ASecondServerCannotTakeAPortInUse) {
    ksrv::ServerSettings again = settings;
    again.port = server->port();
    std::string error;
    EXPECT_FALSE(ksrv::BackendServer::start(again, error));
    EXPECT_NE(error.find(std::to_string(server->port())), std::string::npos) << error;
    EXPECT_NE(error.find("already in use"), std::string::npos) << error;
}

// ------------------------------------------------------------------ the web root

class WebRoot : public Attack {
protected:
    void tune(ksrv::ServerSettings& s) override {
        root = fs::temp_directory_path() / ("korvalis-web-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(root);
        fs::create_directories(root / "sub");
        std::ofstream(root / "korvalis.html") << "<!DOCTYPE html><title>game</title>";
        std::ofstream(root / "korvalis.wasm", std::ios::binary) << std::string(2 << 20, 'w');
        std::ofstream(root.string() + "-secret.txt") << "outside";
        fs::create_symlink(root.string() + "-secret.txt", root / "link.txt");
        fs::create_symlink("/etc", root / "sub" / "etc");
        s.webRoot = root.string();
        s.writeTimeoutMs = 1000;
    }
    void TearDown() override {
        Attack::TearDown();
        fs::remove_all(root);
        fs::remove(root.string() + "-secret.txt");
    }
    fs::path root;
};
SERVER_TEST_ON_EVERY_ENGINE(WebRoot);

TEST_P(WebRoot, OnlyFilesReallyInsideTheRootAreServed) {
    EXPECT_EQ(get("/play/link.txt").status, 404);
    EXPECT_EQ(get("/play/sub/etc/passwd").status, 404);
    EXPECT_EQ(get("/play/%2e%2e/" + root.filename().string() + "-secret.txt").status, 404);
    const auto page = client->Get("/play/korvalis.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("frame-ancestors 'none'"), std::string::npos);
    const auto redirect = client->Get("/play");
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->status, 302);
    EXPECT_EQ(redirect->get_header_value("Location"), "/play/korvalis.html");
}

// A phone on a slow link reads the 2 MiB file in pieces, pausing longer than nothing but
// shorter than the write deadline (1 s here) each time: it gets all of it.
TEST_P(WebRoot, ASlowReaderGetsTheWholeFile) {
    RawConnection phone(server->port(), "127.0.0.1", 16 * 1024);
    phone.send(head("GET", "/play/korvalis.wasm", "Connection: close\r\n"));
    bool open = true;
    const auto start = std::chrono::steady_clock::now();
    while (open && std::chrono::steady_clock::now() - start < 20s) {
        open = phone.read(10ms, phone.received().size() + 512 * 1024);
        std::this_thread::sleep_for(std::chrono::milliseconds(open ? 600 : 0));
        if (phone.received().size() >= (2u << 20)) break;
        EXPECT_LT(healthz(), 200ms);
    }
    EXPECT_GT(std::chrono::steady_clock::now() - start, 1s) << "the reader was not slow";
    const auto body = phone.received().find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    phone.closedWithin(3s);
    EXPECT_EQ(phone.received().size() - body - 4, 2u << 20);
}

// ------------------------------------------------------------------ memory

namespace {

long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

// The program itself under the worst of them at once: four 256 MiB chunked bodies, a flood
// of header lines, 500 slow connections and every password thread busy with registrations.
TEST(AttackMemory, ThePeakStaysBoundedUnderTheWorstAttacks) {
    const auto database = testDatabase("sqlite", "AttackMemory");
    ASSERT_TRUE(database);
    const std::string log = (fs::temp_directory_path() / ("korvalis-attack-memory-" + std::to_string(getpid()) + ".log")).string();
    ksrv::test::ServerProcess program(KORVALIS_SERVER_BINARY, {"--db", *database}, log);
    std::string error;
    ASSERT_TRUE(program.start(error) && program.waitUntilReady(error)) << error;
    const long before = peakKiB(program.pid());

    std::vector<std::thread> attacks;
    std::atomic<int> tooLarge{0}, headTooLarge{0};
    for (int i = 0; i < 4; ++i)
        attacks.emplace_back([&, i] {
            RawConnection attacker(program.port(), "127.0.3." + std::to_string(1 + i));
            attacker.send(head("POST", kLogin, "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n"));
            const std::string chunk = "100000\r\n" + std::string(0x100000, 'a') + "\r\n";
            for (int k = 0; k < 256 && attacker.send(chunk); ++k) {
            }
            if (attacker.status() == 413) ++tooLarge;
        });
    for (int i = 0; i < 4; ++i)
        attacks.emplace_back([&, i] {
            RawConnection attacker(program.port(), "127.0.4." + std::to_string(1 + i));
            attacker.send("GET /healthz HTTP/1.1\r\n");
            const std::string lines(1 << 20, 'h');
            for (int k = 0; k < 128 && attacker.send("X-Filler: " + lines + "\r\n"); ++k) {
            }
            if (attacker.status() == 431) ++headTooLarge;
        });
    std::atomic<int> registered{0}, busy{0};
    for (int i = 0; i < 40; ++i)
        attacks.emplace_back([&, i] {
            GameClient player(program.baseUrl(), "127.0.5." + std::to_string(1 + i % 20));
            const auto reply = player.post(
                "/v1/titles/korvalis/register",
                json({{"Email", "p" + std::to_string(i) + "@example.com"}, {"Password", "secret1"}}).dump());
            if (reply.status == 200) ++registered;
            if (reply.status == 503) ++busy;
        });
    std::vector<RawConnection> slow;
    for (int i = 0; i < 500; ++i) {
        slow.emplace_back(program.port(), "127.0.6." + std::to_string(1 + i / 50));
        slow.back().send("GET /healthz HTTP/1.1\r\nX-Slow: ");
    }
    GameClient player(program.baseUrl(), "127.0.0.1");
    EXPECT_EQ(player.get("/healthz").status, 200);
    for (auto& attack : attacks) attack.join();
    EXPECT_EQ(tooLarge, 4);
    EXPECT_EQ(headTooLarge, 4);
    EXPECT_EQ(registered + busy, 40);
    EXPECT_GT(registered, 0);

    const long peak = peakKiB(program.pid());
    std::cout << "korvalis-server's peak memory: " << before / 1024 << " MiB idle, " << peak / 1024
              << " MiB under the attacks\n";
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kMostMiB = 600;  // the sanitizer's shadow and quarantine come on top
#else
    constexpr long kMostMiB = 300;
#endif
    EXPECT_LT(peak / 1024, kMostMiB);
    program.stop(SIGTERM);
}
