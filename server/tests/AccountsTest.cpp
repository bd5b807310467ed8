// Registering, logging in, tickets and device tokens, display names, deletion.
#include <mutex>
#include <thread>

#include <sodium.h>

#include "Database.h"
#include "Schema.h"
#include "support/ServerFixture.h"

using namespace std::chrono_literals;

class Accounts : public ServerTest {
    // These tests count log-ins against their limits: a busy machine's slow hashes must not
    // turn some of a burst away as "busy" (a test of its own does that).
    void configure(ksrv::ServerSettings& s) override { s.passwordWaitMs = 60'000; }
};
SERVER_TEST_ON_EVERY_ENGINE(Accounts);

// Both requests name one address in different letter case, so the 409 below proves that addresses
// are compared without regard to case.
TEST_P(Accounts, RegisteringSignsInAndTakenAddressesAreRefusedWhateverTheirCase) {
    const Reply reply = post("register", {{"Email", "Ana@Example.com"}, {"Password", "secret1"},
                                          {"RequireBothUsernameAndEmail", false}});
    // A fatal check, because the lines below read fields that an error reply need not have, and
    // operator[] on a const JSON object requires the key to exist.
    ASSERT_EQ(reply.status, 200) << reply.text;
    EXPECT_FALSE(reply.body["PlayerId"].get<std::string>().empty());
    EXPECT_EQ(reply.body["SessionTicket"].get<std::string>().size(), 64u);
    EXPECT_EQ(reply.body["DeviceToken"].get<std::string>().size(), 64u);
    EXPECT_EQ(reply.body["DisplayName"], "");
    // The ticket from registering works at once, with no log-in in between.
    EXPECT_EQ(post("data/get", json::object(), reply.body["SessionTicket"]).status, 200);

    const Reply again = post("register", {{"Email", "ana@EXAMPLE.com"}, {"Password", "another1"}});
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body["Error"], "EmailTaken");
    EXPECT_EQ(again.body["ErrorMessage"], "An account with this e-mail address already exists.");
}

// Walks both sides of each password limit and one malformed address after another. Lengths are
// counted in characters, not bytes, which the two passwords with accented letters pin down.
TEST_P(Accounts, PasswordAndEmailRules) {
    const std::string tooLong = std::string(129, 'x');
    // Accepted only if characters are counted: by bytes it would be 129, one over the limit.
    const std::string longest = std::string(127, 'x') + "\xC3\xA9";  // 128 characters, 129 bytes
    // Refused only if characters are counted: its 10 bytes would pass a minimum of 6.
    const std::string fiveWide = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 5 characters, 10 bytes
    // An empty message marks a row that must be accepted, and the loop then skips the text
    // comparison.
    struct Case {
        std::string email, password;
        int status;
        std::string message;
    };
    const std::string badPassword = "The password must be between 6 and 128 characters.";
    const std::string badEmail = "The e-mail address is not valid.";
    // Each row has an address of its own, so an accepted one can't make a later row fail with 409.
    // The refused addresses each break one thing: no @, two of them, nothing before it, no dot
    // after it, a space, a control character, and a length of 243 + 12 = 255 bytes.
    const Case cases[] = {
        {"six@example.com", "123456", 200, ""},
        {"five@example.com", "12345", 400, badPassword},
        {"wide@example.com", fiveWide, 400, badPassword},
        {"longest@example.com", longest, 200, ""},
        {"toolong@example.com", tooLong, 400, badPassword},
        {"no-at.example.com", "secret1", 400, badEmail},
        {"two@@example.com", "secret1", 400, badEmail},
        {"@example.com", "secret1", 400, badEmail},
        {"nodot@example", "secret1", 400, badEmail},
        {"sp ace@example.com", "secret1", 400, badEmail},
        {"tab\t@example.com", "secret1", 400, badEmail},
        {std::string(243, 'a') + "@example.com", "secret1", 400, badEmail},  // 255 bytes
    };
    for (const Case& c : cases) {
        const Reply reply = post("register", {{"Email", c.email}, {"Password", c.password}});
        EXPECT_EQ(reply.status, c.status) << c.email << " / " << c.password.size() << " bytes: " << reply.text;
        if (!c.message.empty()) {
            EXPECT_EQ(reply.body["ErrorMessage"], c.message) << c.email;
        }
    }
}

// Compares the two ways in: a password log-in issues a new ticket and a new device token, while a
// token log-in hands back the token it was given. All failures must look alike.
TEST_P(Accounts, LoggingInWithThePasswordOrTheDeviceToken) {
    const Player ana = registerPlayer("ana@example.com");
    // Gives the profile a name, so that the log-in reply below has something other than an empty
    // string to show.
    ASSERT_EQ(post("display-name", {{"DisplayName", "Ana"}}, ana.ticket).status, 200);

    const Reply byPassword = post("login", {{"Email", "ANA@example.com"}, {"Password", "secret1"},
                                            {"InfoRequestParameters", {{"GetPlayerProfile", true}}}});
    ASSERT_EQ(byPassword.status, 200) << byPassword.text;
    EXPECT_EQ(byPassword.body["PlayerId"], ana.id);
    EXPECT_NE(byPassword.body["SessionTicket"], ana.ticket);
    EXPECT_NE(byPassword.body["DeviceToken"], ana.deviceToken);  // a password log-in issues a new one
    EXPECT_EQ(byPassword.body["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Ana");
    EXPECT_EQ(byPassword.body["InfoResultPayload"]["PlayerProfile"]["PlayerId"], ana.id);

    // Uses the token from registering, after the password log-in has issued another: a new token
    // doesn't cancel the older one. This request has no InfoRequestParameters, hence no
    // InfoResultPayload in the reply.
    const Reply byToken = post("login", {{"Email", "ana@example.com"}, {"DeviceToken", ana.deviceToken}});
    ASSERT_EQ(byToken.status, 200) << byToken.text;
    EXPECT_EQ(byToken.body["DeviceToken"], ana.deviceToken);
    EXPECT_FALSE(byToken.body.contains("InfoResultPayload"));

    const Player bo = registerPlayer("bo@example.com");
    // A wrong password, an unknown address, another player's token and an unknown token must give
    // the same reply, or a caller could learn which addresses have accounts. Only three of them
    // name ana, which stays below the five failures that would turn the answer into a 429.
    const Reply wrong[] = {
        logIn("ana@example.com", "secret2"),
        logIn("nobody@example.com", "secret1"),
        post("login", {{"Email", "ana@example.com"}, {"DeviceToken", bo.deviceToken}}),  // another player's
        post("login", {{"Email", "ana@example.com"}, {"DeviceToken", "00ff"}}),
    };
    for (const Reply& reply : wrong) {
        EXPECT_EQ(reply.status, 401) << reply.text;
        EXPECT_EQ(reply.body["Error"], "InvalidCredentials");
        EXPECT_EQ(reply.body["ErrorMessage"], "Invalid e-mail address or password.");
    }
}

TEST_P(Accounts, TicketsAreRefusedWhenMissingUnknownOrExpired) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string notAuthenticated = "Your session has expired. Please log in again.";
    for (const std::string& ticket : {std::string(), std::string(64, '0'), ana.deviceToken}) {
        const Reply reply = post("data/get", json::object(), ticket);
        EXPECT_EQ(reply.status, 401) << ticket;
        EXPECT_EQ(reply.body["Error"], "NotAuthenticated");
        EXPECT_EQ(reply.body["ErrorMessage"], notAuthenticated);
    }
    advance(23h + 59min);
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).status, 200);
    advance(1min);
    // Every authorised route checks the ticket, reads and writes alike, and an expired
    // one changes nothing.
    const std::pair<const char*, json> routes[] = {
        {"data/get", json::object()},
        {"data/update", {{"Data", {{"Datos", "late"}}}}},
        {"statistics/update", {{"Statistics", {{{"StatisticName", "DivOduzira"}, {"Value", 5}}}}}},
        {"leaderboard", {{"StatisticName", "DivOduzira"}, {"MaxResultsCount", 10}}},
        {"leaderboard/around", {{"StatisticName", "DivOduzira"}, {"MaxResultsCount", 9}}},
        {"display-name", {{"DisplayName", "Late Ana"}}},
        {"logout", json::object()},
        {"player/delete", json::object()},
    };
    for (const auto& [name, body] : routes) {
        const Reply reply = post(name, body, ana.ticket);
        EXPECT_EQ(reply.status, 401) << name << ": " << reply.text;
        EXPECT_EQ(reply.body["Error"], "NotAuthenticated") << name;
    }
    const Reply again = post("login", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}});
    ASSERT_EQ(again.status, 200) << "the account is still there";
    const std::string ticket = again.body["SessionTicket"];
    EXPECT_EQ(post("data/get", json::object(), ticket).body["Data"], json::object());
    const Reply board = post("leaderboard", {{"StatisticName", "DivOduzira"}, {"MaxResultsCount", 10}}, ticket);
    EXPECT_EQ(board.body["Leaderboard"], json::array());

    // A device token outlives the ticket, for a year.
    advance(365 * 24h);
    EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}}).status, 401);
}

// The player acted on comes from the ticket alone. A PlayerId in the body is neither obeyed nor an
// error, so a client that sends one still gets 200.
TEST_P(Accounts, ATicketActsOnlyOnItsOwnPlayer) {
    const Player ana = registerPlayer("ana@example.com");
    const Player bo = registerPlayer("bo@example.com");
    ASSERT_EQ(post("data/update", {{"Data", {{"Datos", "ana's"}}}}, ana.ticket).status, 200);
    // Bo names ana's id, but the write must land in his own record; the two reads below check both
    // records.
    ASSERT_EQ(post("data/update", {{"Data", {{"Datos", "bo's"}}}, {"PlayerId", ana.id}}, bo.ticket).status, 200);
    EXPECT_EQ(post("data/get", {{"PlayerId", bo.id}}, ana.ticket).body["Data"]["Datos"], "ana's");
    EXPECT_EQ(post("data/get", json::object(), bo.ticket).body["Data"]["Datos"], "bo's");
}

// Two separate counts hold back guessing: five failures for an e-mail and twenty for a client
// address, each over fifteen minutes. The test fills the first, lets it run out, then fills the
// second with addresses nobody registered.
TEST_P(Accounts, FailedLogInsAreLimitedPerAddressAndEmail) {
    registerPlayer("ana@example.com");
    registerPlayer("bo@example.com");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(logIn("ana@example.com", "wrong-" + std::to_string(i)).status, 401);
    const Reply blocked = logIn("ana@example.com", "secret1");  // even the right password waits
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.body["Error"], "TooManyAttempts");
    EXPECT_EQ(blocked.body["ErrorMessage"], "Too many failed log-ins. Please try again later.");
    EXPECT_EQ(logIn("bo@example.com", "secret1").status, 200);  // other players log in as before

    // Once the fifteen minutes are over the right password works again, with no other step to lift
    // the block.
    advance(15min);
    EXPECT_EQ(logIn("ana@example.com", "secret1").status, 200);

    // Twenty failures from one client address, whatever e-mail they name, block the address;
    // a success in between does not wipe its count.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(logIn("guess" + std::to_string(i) + "@example.com", "secret1").status, 401) << i;
    // Fifteen failures stand against the address here. Ana's five from before the wait must have
    // dropped out, as 5 + 15 would already make twenty and block bo.
    EXPECT_EQ(logIn("bo@example.com", "secret1").status, 200);
    // Brings the address to 15 + 5 = 20. Had bo's success wiped the count, it would stand at only
    // 5 and the next log-in would pass.
    for (int i = 15; i < 20; ++i) logIn("guess" + std::to_string(i) + "@example.com", "secret1");
    // Bo has no failures under his own e-mail, so this 429 can only come from the address count.
    EXPECT_EQ(logIn("bo@example.com", "secret1").status, 429);
    advance(15min + 1ms);
    EXPECT_EQ(logIn("bo@example.com", "secret1").status, 200);
}

// A success clears the failures of the e-mail but not those of the client address; otherwise one
// valid account would let a client reset its own limit between guesses.
TEST_P(Accounts, ARightPasswordForgivesTheEmailButNotTheAddress) {
    const Player ana = registerPlayer("ana@example.com");
    // Four failures, one short of the e-mail limit, so that the right password is still heard.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(logIn(ana.email, "wrong").status, 401);
    EXPECT_EQ(logIn(ana.email, ana.password).status, 200);
    // Her e-mail starts again from nothing...
    for (int i = 0; i < 4; ++i) EXPECT_EQ(logIn(ana.email, "wrong").status, 401) << i;
    // ...while the address still holds all eight failures: twelve more block it.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(logIn("guess" + std::to_string(i) + "@example.com", "x").status, 401) << i;
    // The address has reached 4 + 4 + 12 = 20, while ana's e-mail has only the 4 since her
    // success, so it is the address that is blocked.
    EXPECT_EQ(logIn(ana.email, ana.password).status, 429);
}

// Wrong passwords sent all at once, half to each of two servers on one database: each
// attempt is checked and counted in one step, so exactly the limit get through to a 401.
TEST_P(Accounts, ABurstOfFailedLogInsStopsAtTheLimit) {
    std::string error;
    // Started from the fixture's settings, so both servers work on the same database and must
    // agree on one count.
    auto other = ksrv::BackendServer::start(settings, error);
    ASSERT_TRUE(other) << error;
    std::vector<Player> players;
    for (int i = 0; i < 6; ++i) players.push_back(registerPlayer("p" + std::to_string(i) + "@example.com"));
    // One row per limit. With six players, 28 attempts give each at most 5 (i % 6 hits p0 to p3
    // five times, p4 and p5 four times), so no e-mail passes its own limit and only the address
    // limit of 20 holds attempts back.
    struct Case {
        const char* what;
        std::size_t emails;  // the attempts cycle through the first this many players
        int limit;
    };
    // Above both limits, so each case has attempts to hold back: 28 - 5 = 23 for one e-mail and 28
    // - 20 = 8 for one address.
    constexpr int kAttempts = 28;
    for (const Case& c : {Case{"one e-mail", 1, 5}, Case{"one address", 6, 20}}) {
        // Counted from all the threads at once, hence atomic.
        std::atomic<int> refused{0}, held{0};
        std::vector<std::string> others;
        std::mutex mutex;
        // Each thread takes its own copy of i, because the loop goes on changing it; everything
        // else is captured by reference and must outlive the threads.
        std::vector<std::thread> burst;
        for (int i = 0; i < kAttempts; ++i)
            burst.emplace_back([&, i] {
                // Every thread has its own connection; odd attempts go to the second server and
                // even ones to the first, 14 each.
                httplib::Client to("127.0.0.1", i % 2 ? other->port() : server->port());
                const json body = {{"Email", players[i % c.emails].email}, {"Password", "wrong"}};
                const Reply reply = toReply(to.Post(route("login").c_str(), body.dump(), "application/json"));
                if (reply.status == 401) ++refused;
                else if (reply.status == 429) ++held;
                else {
                    // Any other status, such as a server error from clashing transactions, is kept
                    // with its text for the failure message. The vector is shared, so adding to it
                    // needs the lock.
                    std::lock_guard lock(mutex);
                    others.push_back(std::to_string(reply.status) + " " + reply.text);
                }
            });
        // All threads must be done before the counts and the list are read, and before the locals
        // they refer to go away.
        for (auto& t : burst) t.join();
        EXPECT_EQ(refused, c.limit) << c.what;
        EXPECT_EQ(held, kAttempts - c.limit) << c.what;
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(others.empty()) << c.what << ": " << others.front();
        // Lets this case's failures run out. The next case uses p0 again from the same address,
        // and leftovers would make it stop too early.
        advance(15min + 1ms);
    }
}

TEST_P(Accounts, DisplayNameRules) {
    const Player ana = registerPlayer("ana@example.com");
    const Player bo = registerPlayer("bo@example.com");
    struct Case {
        std::string name;
        int status;
    };
    const Case cases[] = {
        {"Ab", 400}, {"Abc", 200}, {std::string(25, 'n'), 200}, {std::string(26, 'n'), 400},
        {"\xC3\x89t\xC3\xA9", 200},  // three characters in five bytes
        {"tab\tname", 400}, {"new\nline", 400}, {"c1\xC2\x85name", 400},
        {"abc\xE2\x80\xAEgpj.exe", 400},                 // right-to-left override: shows as "abcexe.jpg"
        {"\xE2\x81\xA6" "Ana" "\xE2\x81\xA9", 400},            // an isolate around a name
        {"\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B", 400},   // three zero-width spaces: nothing shows
        {"\xE3\x80\x80 \xC2\xA0", 400},                   // only blanks
        {"Ana\xE2\x80\x8Bx", 200},                        // an invisible one among letters is harmless
    };
    for (const Case& c : cases) {
        const Reply reply = post("display-name", {{"DisplayName", c.name}}, ana.ticket);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.text;
        if (c.status == 200) {
            EXPECT_EQ(reply.body["DisplayName"], c.name);
        } else {
            EXPECT_EQ(reply.body["ErrorMessage"], "The display name must be 3 to 25 printable characters.");
        }
    }
    ASSERT_EQ(post("display-name", {{"DisplayName", "Star Pilot"}}, ana.ticket).status, 200);
    EXPECT_EQ(post("display-name", {{"DisplayName", "Star Pilot"}}, ana.ticket).status, 200);  // her own again
    const Reply taken = post("display-name", {{"DisplayName", "STAR pilot"}}, bo.ticket);
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.body["Error"], "NameNotAvailable");
    EXPECT_EQ(taken.body["ErrorMessage"], "This display name is already taken.");
}

// Fills every kind of data a player can own here, deletes the player, then looks for traces
// through each way in.
TEST_P(Accounts, DeletingThePlayerRemovesEverythingAndEndsEverySignIn) {
    const Player ana = registerPlayer("ana@example.com");
    // A second sign-in whose ticket takes no part in the deletion; it must stop working all the
    // same.
    const Reply second = logIn(ana.email, ana.password);
    ASSERT_EQ(post("display-name", {{"DisplayName", "Ana"}}, ana.ticket).status, 200);
    ASSERT_EQ(post("data/update", {{"Data", {{"Datos", "1|2|3"}}}}, ana.ticket).status, 200);
    ASSERT_EQ(post("statistics/update", {{"Statistics", {{{"StatisticName", "DivOduzira"}, {"Value", 50}}}}}, ana.ticket).status, 200);
    // Someone has to stay signed in to read the leaderboard, since ana's tickets end with her
    // account.
    const Player bo = registerPlayer("bo@example.com");

    ASSERT_EQ(post("player/delete", json::object(), ana.ticket).status, 200);
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).status, 401);
    EXPECT_EQ(post("data/get", json::object(), second.body["SessionTicket"]).status, 401);
    EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}}).status, 401);
    EXPECT_EQ(logIn(ana.email, ana.password).status, 401);
    // Ana was the only one to report this statistic, so an empty list means that her row is gone.
    const Reply board = post("leaderboard", {{"StatisticName", "DivOduzira"}, {"StartPosition", 0}, {"MaxResultsCount", 10}}, bo.ticket);
    EXPECT_TRUE(board.body["Leaderboard"].empty()) << board.text;

    // The address and the name are free again, and the new account starts empty.
    const Player again = registerPlayer("ana@example.com", "another1");
    // Bo can take "ana" only if the deleted "Ana" no longer holds the name, since names are
    // compared without case.
    EXPECT_EQ(post("display-name", {{"DisplayName", "ana"}}, bo.ticket).status, 200);
    EXPECT_EQ(post("data/get", json::object(), again.ticket).body["Data"], json::object());
}

// Every table with a player column, one a later step of the schema might add included,
// holds no row of a deleted player.
TEST_P(Accounts, DeletionClearsEveryTableThatNamesThePlayer) {
    std::string error;
    auto db = ksrv::openDatabase(settings.database, error, 1);
    ASSERT_TRUE(db) << error;
    db->transaction([](ksrv::Transaction& tx) {
        tx.execute("CREATE TABLE later_feature (player_id TEXT NOT NULL, note TEXT NOT NULL)");
    });
    const Player ana = registerPlayer("ana@example.com");
    const Player bo = registerPlayer("bo@example.com");
    for (const Player& p : {ana, bo}) {
        ASSERT_EQ(post("data/update", {{"Data", {{"Datos", "1|2|3"}}}}, p.ticket).status, 200);
        ASSERT_EQ(post("statistics/update", {{"Statistics", {{{"StatisticName", "DivOduzira"}, {"Value", 5}}}}}, p.ticket).status, 200);
        ASSERT_EQ(post("recovery", {{"Email", p.email}, {"TitleId", "korvalis"}}).status, 200);
        db->transaction([&](ksrv::Transaction& tx) {
            tx.execute("INSERT INTO later_feature (player_id, note) VALUES (?, 'x')", {p.id});
        });
    }
    auto rowsOf = [&](const std::string& player) {
        std::map<std::string, std::int64_t> rows;
        db->transaction([&](ksrv::Transaction& tx) {
            for (const std::string& table : ksrv::tablesWithPlayerColumn(tx, db->engine()))
                rows[table] = ksrv::numberOf(
                    tx.query("SELECT COUNT(*) FROM " + table + " WHERE player_id = ?", {player})[0][0]);
        });
        return rows;
    };
    const auto before = rowsOf(ana.id);
    for (const char* table : {"sessions", "device_tokens", "player_data", "player_statistics", "recovery_tokens",
                              "social_codes", "social_tokens", "social_statuses", "later_feature"})
        EXPECT_TRUE(before.count(table)) << table << " was not found as a table with a player column";
    EXPECT_GT(before.at("later_feature"), 0);

    ASSERT_EQ(post("player/delete", json::object(), ana.ticket).status, 200);
    for (const auto& [table, count] : rowsOf(ana.id)) EXPECT_EQ(count, 0) << table;
    EXPECT_EQ(rowsOf(bo.id).at("later_feature"), 1);  // nobody else's
    EXPECT_EQ(rowsOf(bo.id).at("player_data"), 1);
}

TEST_P(Accounts, SigningOutEndsTheTicketAndTheDeviceToken) {
    const Player ana = registerPlayer("ana@example.com");
    const Reply other = logIn(ana.email, ana.password);  // another device
    ASSERT_EQ(post("logout", {{"DeviceToken", ana.deviceToken}}, ana.ticket).status, 200);
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).status, 401);
    EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}}).status, 401);
    // The other device stays signed in.
    EXPECT_EQ(post("data/get", json::object(), other.body["SessionTicket"]).status, 200);
    EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", other.body["DeviceToken"]}}).status, 200);
    EXPECT_EQ(post("logout", json::object(), ana.ticket).status, 401);
}

// Ten devices stay signed in; the eleventh log-in with a password ends the oldest one's token.
TEST_P(Accounts, ANewDevicePastTenEndsTheOldest) {
    const Player ana = registerPlayer("ana@example.com");
    std::vector<std::string> tokens{ana.deviceToken};
    for (int i = 0; i < 10; ++i) {
        advance(1s);
        tokens.push_back(logIn(ana.email, ana.password).body["DeviceToken"]);
    }
    EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", tokens[0]}}).status, 401);
    for (std::size_t i = 1; i < tokens.size(); ++i)
        EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", tokens[i]}}).status, 200) << i;
}

TEST_P(Accounts, ServersOnOneDatabaseShareTicketsAndFailureCounts) {
    std::string error;
    auto other = ksrv::BackendServer::start(settings, error);  // a second process on the same database
    ASSERT_TRUE(other) << error;
    httplib::Client otherClient("127.0.0.1", other->port());
    // Posts as the fixture's post does, but to the second server; without a ticket it leaves the
    // Authorization header out.
    const auto postOther = [&](const std::string& name, const json& body, const std::string& ticket = "") {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
        return toReply(otherClient.Post(route(name).c_str(), headers, body.dump(), "application/json"));
    };

    const Player ana = registerPlayer("ana@example.com");
    EXPECT_EQ(postOther("data/get", json::object(), ana.ticket).status, 200);
    // Three failures on one server and two on the other make the five that block the e-mail.
    // Neither server has seen five itself, so both can answer 429 only from a shared count.
    for (int i = 0; i < 3; ++i) logIn(ana.email, "wrong");
    for (int i = 0; i < 2; ++i) postOther("login", {{"Email", ana.email}, {"Password", "wrong"}});
    EXPECT_EQ(logIn(ana.email, ana.password).status, 429);
    EXPECT_EQ(postOther("login", {{"Email", ana.email}, {"Password", ana.password}}).status, 429);
}

// One player signing in with the password on four devices at once, again and again, through
// two servers on one database: every log-in gets in (four in flight stay under the five
// attempts an e-mail may have open), none fails on the database.
TEST_P(Accounts, SimultaneousLogInsToOneAccountAllGetIn) {
    std::string error;
    auto other = ksrv::BackendServer::start(settings, error);
    ASSERT_TRUE(other) << error;
    const Player ana = registerPlayer("ana@example.com");
    constexpr int kDevices = 4, kRounds = 8;
    std::mutex mutex;
    std::vector<std::string> failures;
    std::vector<std::thread> devices;
    for (int i = 0; i < kDevices; ++i)
        devices.emplace_back([&, i] {
            httplib::Client to("127.0.0.1", i % 2 ? other->port() : server->port());
            for (int round = 0; round < kRounds; ++round) {
                const json body = {{"Email", ana.email}, {"Password", ana.password}};
                const Reply reply = toReply(to.Post(route("login").c_str(), body.dump(), "application/json"));
                if (reply.status != 200) {
                    std::lock_guard lock(mutex);
                    failures.push_back(std::to_string(reply.status) + " " + reply.text);
                }
            }
        });
    for (auto& t : devices) t.join();
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed, the first: " << failures.front();
}

// Passwords are kept as Argon2id at 64 MiB and two passes; a hash made with other limits
// (19 MiB, say) still lets its player in, and is replaced on that log-in.
TEST_P(Accounts, PasswordHashesUseTodaysLimitsAndOldOnesAreMadeAnewOnLogIn) {
    const Player ana = registerPlayer("ana@example.com");
    std::string error;
    auto db = ksrv::openDatabase(settings.database, error);
    ASSERT_TRUE(db) << error;
    const auto storedHash = [&] {
        std::string hash;
        db->transaction([&](ksrv::Transaction& tx) {
            hash = ksrv::textOf(tx.query("SELECT password_hash FROM players WHERE id = ?", {ana.id})[0][0]);
        });
        return hash;
    };
    const std::string today = "$argon2id$v=19$m=65536,t=2,p=1$";
    EXPECT_EQ(storedHash().rfind(today, 0), 0u) << storedHash();

    char old[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(old, ana.password.data(), ana.password.size(), 2, 19u * 1024 * 1024), 0);
    ASSERT_EQ(std::string(old).rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << old;
    db->transaction([&](ksrv::Transaction& tx) {
        tx.execute("UPDATE players SET password_hash = ? WHERE id = ?", {std::string(old), ana.id});
    });
    EXPECT_EQ(logIn(ana.email, ana.password).status, 200);
    EXPECT_EQ(storedHash().rfind(today, 0), 0u) << storedHash();
    EXPECT_EQ(logIn(ana.email, ana.password).status, 200);
    EXPECT_EQ(logIn(ana.email, "wrong").status, 401);
}
