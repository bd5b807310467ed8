// What the HTTP client makes of answers that are not the backend's own: a page
// from something else on the way, a success it cannot read, an ended session.
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>
#include "online/HttpBackendClient.h"
#include "platform/RuntimeFixture.h"

namespace {

// Points a real HttpBackendClient at a loopback HTTP server whose single route gives back whatever
// status and body the test has set beforehand. refusal() takes one request the whole way: it
// sends, waits for the answer, runs a frame so that the callback is delivered, and returns the
// error if one came. The server's thread reads status and body and writes lastAuthorisation, so a
// test touches these only while no request is under way.
class OddServer : public RuntimeTest {
protected:
    OddServer() {
        http.Post(R"(/v1/titles/korvalis/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            lastAuthorisation = req.get_header_value("Authorization");
            res.status = status;
            res.set_content(body, "application/json");
        });
        // Bound here and not in the thread, so the port is known before the client's address is
        // built from it.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        client = std::make_unique<HttpBackendClient>("http://127.0.0.1:" + std::to_string(port), "korvalis");
    }
    ~OddServer() override {
        // The client goes while the server can still answer; stop() then ends listen_after_bind(),
        // without which the join would wait forever.
        client.reset();
        http.stop();
        thread.join();
    }
    // Sends one request and returns what its failure handler was given (nothing on success).
    std::optional<BackendError> refusal(const std::function<void(BackendClient::Failure)>& request) {
        std::optional<BackendError> got;
        request([&](const BackendError& e) { got = e; });
        // The callback writes to the local variable got, so it has to run before this function
        // returns.
        client->waitForAnswers();
        frames(1);
        return got;
    }

    httplib::Server http;
    int port = 0;
    std::thread thread;
    int status = 200;
    std::string body;
    std::string lastAuthorisation;
    std::unique_ptr<HttpBackendClient> client;
};

}  // namespace

TEST_F(OddServer, RepliesItCannotReadNameTheirStatus) {
    struct Case {
        int status;
        const char* body;
        std::string message;
    };
    // A message of half a million characters is shown and logged as its first 300 bytes,
    // cut between characters (each "é" is two bytes, so the cut falls before byte 300).
    std::string longBody = R"({"Error":"Internal","ErrorMessage":"x)";
    for (int i = 0; i < 250000; ++i) longBody += "\u00e9";
    longBody += R"("})";
    std::string shown = "x";
    for (int i = 0; i < 149; ++i) shown += "\xc3\xa9";
    shown += "...";
    const Case cases[] = {
        {500, longBody.c_str(), shown},
        {502, "<html>Bad gateway</html>", "The game server answered with an error (HTTP 502)."},
        {503, "<html>Service unavailable</html>", "The game server is busy. Please try again shortly."},
        {503, R"({"Error":"ServerBusy","ErrorMessage":"The game server is busy. Please try again shortly."})",
         "The game server is busy. Please try again shortly."},
        {500, R"({"Error":"Internal","ErrorMessage":"Something broke."})", "Something broke."},
        {200, "not json", "The game server answered with an error (HTTP 200)."},
        {200, R"({"PlayerId":"p1"})", "The game server answered with an error (HTTP 200)."},  // no session ticket
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        status = c.status;
        body = c.body;
        auto e = refusal([&](BackendClient::Failure fail) {
            client->loginWithEmail("a@b.example", "secret1", true, [](const BackendLogin&) {}, fail);
        });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->errorMessage, c.message);
        EXPECT_EQ(e->httpStatus, c.status);
        EXPECT_FALSE(client->isSignedIn());
    }
}

TEST_F(OddServer, AnEndedSessionSignsThePlayerOut) {
    body = R"({"PlayerId":"p1","SessionTicket":"t1","DeviceToken":"d1"})";
    EXPECT_FALSE(refusal([&](BackendClient::Failure fail) {
        client->loginWithEmail("a@b.example", "secret1", true, [](const BackendLogin&) {}, fail);
    }));
    ASSERT_TRUE(client->isSignedIn());

    status = 401;
    body = R"({"Error":"NotAuthenticated","ErrorMessage":"Your session has expired. Please log in again."})";
    auto e = refusal([&](BackendClient::Failure fail) { client->deletePlayer([] {}, fail); });
    // The ticket of the log-in answer, t1, is what goes out, not the device token d1.
    EXPECT_EQ(lastAuthorisation, "Bearer t1");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->errorMessage, "Your session has expired. Please log in again.");
    EXPECT_FALSE(client->isSignedIn());
}
