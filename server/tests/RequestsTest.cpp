// What every route shares: the title, the body, the size limit, the health check, the log.
#include <mutex>
#include <thread>

#include "support/ServerFixture.h"

class Requests : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override {
        s.logRequests = true;
        s.logSink = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        };
    }
    std::mutex logMutex;
    std::vector<std::string> logLines;
};
SERVER_TEST_ON_EVERY_ENGINE(Requests);

TEST_P(Requests, MalformedBodiesAreRefusedWithAClearMessage) {
    const Player ana = registerPlayer("ana@example.com");
    struct Case {
        std::string route, body, message;
    };
    const Case cases[] = {
        {"register", "{\"Email\": ", "The request body is not valid JSON."},
        {"register", "", "The request body is not valid JSON."},
        {"register", "[1, 2]", "The request body must be a JSON object."},
        {"register", "\"text\"", "The request body must be a JSON object."},
        {"register", R"({"Password": "secret1"})", "The field Email is missing."},
        {"register", R"({"Email": 5, "Password": "secret1"})", "The field Email must be a text."},
        {"register", R"({"Email": "a@b.co", "Password": "secret1", "RequireBothUsernameAndEmail": "no"})",
         "The field RequireBothUsernameAndEmail must be true or false."},
        {"login", R"({"Email": "a@b.co", "InfoRequestParameters": true, "Password": "x"})",
         "The field InfoRequestParameters must be an object."},
        {"data/update", R"({"Data": {"Datos": 5}})", "The data value of Datos must be a text."},
        {"statistics/update", R"({"Statistics": [{"StatisticName": "DivOduzira", "Value": 1.5}]})",
         "The field Value must be a whole number."},
        {"leaderboard", R"({"StatisticName": "DivOduzira", "MaxResultsCount": "10"})",
         "The field MaxResultsCount must be a whole number."},
    };
    for (const Case& c : cases) {
        const Reply reply = postText(route(c.route), c.body, ana.ticket);
        EXPECT_EQ(reply.status, 400) << c.route << " " << c.body;
        EXPECT_EQ(reply.body["Error"], "InvalidRequest") << c.body;
        EXPECT_EQ(reply.body["ErrorMessage"], c.message) << c.body;
    }
}

TEST_P(Requests, TextWithANulCharacterIsRefusedInEveryField) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string nul("a\0b", 3);
    const json cases[][2] = {
        {"register", {{"Email", "bo" + nul + "@example.com"}, {"Password", "secret1"}}},
        {"register", {{"Email", "bo@example.com"}, {"Password", "secret1" + nul}}},
        {"login", {{"Email", ana.email + nul}, {"Password", "secret1"}}},
        {"login", {{"Email", ana.email}, {"Password", "secret1" + nul}}},
        {"data/update", {{"Data", {{"Datos", "3|5|" + nul}}}}},
        {"data/update", {{"Data", {{"Dat" + nul, "3|5"}}}}},
        {"statistics/update", {{"Statistics", {{{"StatisticName", "Div" + nul}, {"Value", 5}}}}}},
        {"leaderboard", {{"StatisticName", "Div" + nul}, {"MaxResultsCount", 10}}},
        {"display-name", {{"DisplayName", "Ana" + nul}}},
        {"recovery", {{"Email", ana.email}, {"TitleId", "korvalis"}, {"Extra", {nul}}}},
    };
    for (const auto& [name, body] : cases) {
        const Reply reply = post(name.get<std::string>(), body, ana.ticket);
        EXPECT_EQ(reply.status, 400) << name << " " << body.dump();
        EXPECT_EQ(reply.body["ErrorMessage"], "Text in a request must not hold a NUL character.") << body.dump();
    }
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).body["Data"], json::object());
    EXPECT_EQ(logIn("bo@example.com", "secret1").status, 401);  // never registered
}

TEST_P(Requests, BodiesOverTheLimitAreRefusedUnread) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string value(64 * 1024, 'x');
    const Reply reply = post("data/update", {{"Data", {{"Datos", value}}}}, ana.ticket);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.body["Error"], "RequestTooLarge");
    // Just under the limit the body is read, and the value's own limit answers.
    const Reply under = post("data/update", {{"Data", {{"Datos", std::string(10001, 'x')}}}}, ana.ticket);
    EXPECT_EQ(under.status, 400);
    EXPECT_EQ(post("data/update", {{"Data", {{"Datos", std::string(10000, 'x')}}}}, ana.ticket).status, 200);
}

TEST_P(Requests, AnotherTitleIsNotServed) {
    for (const std::string& path : {std::string("/v1/titles/other/register"), std::string("/v1/titles/other/reset?token=ab")}) {
        const Reply reply = path.find("reset") != std::string::npos
                                ? get(path)
                                : postText(path, R"({"Email": "a@b.co", "Password": "secret1"})");
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body["Error"], "UnknownTitle");
        EXPECT_EQ(reply.body["ErrorMessage"], "This game is not served here.");
    }
    const Reply recovery = post("recovery", {{"Email", "a@b.co"}, {"TitleId", "other"}});
    EXPECT_EQ(recovery.status, 400);
}

TEST_P(Requests, HealthCheckNamesTheEngine) {
    const Reply reply = get("/healthz");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, (json{{"status", "ok"}, {"database", GetParam()}}));
}

TEST_P(Requests, EachRequestLogsOneLineWithoutSecrets) {
    const Player ana = registerPlayer("ana@example.com", "hunter22");
    get("/v1/titles/korvalis/reset?token=deadbeef");
    // Each line is written before its answer leaves: once a client has its answer, the line is there.
    std::lock_guard lock(logMutex);
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find(" 127.0.0.1 POST /v1/titles/korvalis/register 200 "), std::string::npos) << logLines[0];
    EXPECT_EQ(logLines[0].back(), 's');
    EXPECT_NE(logLines[1].find(" GET /v1/titles/korvalis/reset 400 "), std::string::npos) << logLines[1];
    for (const std::string& line : logLines)
        for (const std::string& secret : {std::string("hunter22"), ana.ticket, ana.deviceToken, std::string("deadbeef"),
                                          std::string("ana@example.com")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}
