// The game's version number and its page, as the game and a browser read them.
#include <fstream>
#include "support/ServerFixture.h"

// Fetches the pages meant for people and for the game itself: the version number, the start page
// and the web build under /play. Each fixture sets what it needs in configure(), a version number
// here and a folder of files in WebBuild, and the tests then read the replies as a plain HTTP
// client. A last test starts a server directly, to see it refuse a missing folder.
class GamePages : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override { s.latestVersion = 102; }
};
SERVER_TEST_ON_EVERY_ENGINE(GamePages);

TEST_P(GamePages, TheVersionIsOnePlainNumberAndThePageIsTheGames) {
    auto version = client->Get("/version");
    // The result is empty when no reply came, so it is checked before anything is read through it.
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, "102\n");
    // Compared by its beginning, as a charset may follow the type.
    EXPECT_EQ(version->get_header_value("Content-Type").rfind("text/plain", 0), 0u);

    auto page = client->Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    for (const char* part : {"<title>Korvalis", "DEFEND THE SIX WORLDS", "id=\"trailer\"", "#05070F", "#2E5BFF",
                             "#00C2FF", "<span class=\"version\">102</span>"})
        EXPECT_NE(page->body.find(part), std::string::npos) << part;

    EXPECT_EQ(get("/version/extra").status, 404) << "only the root and /version are pages";
    EXPECT_EQ(get("/index.php").status, 404);
}

// The game's web build under /play: its files and nothing beside them.
class WebBuild : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override {
        // The process id in the name keeps test runs side by side out of each other's folders.
        outside = std::filesystem::temp_directory_path() / ("korvalis-web-" + std::to_string(getpid()));
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside / "dist");
        std::ofstream(outside / "dist" / "korvalis.html") << "<canvas></canvas>";
        std::ofstream(outside / "dist" / "korvalis.wasm") << "\0asm";
        // Lies next to dist, one level above the web root, as the target of the path tests below.
        std::ofstream(outside / "secret.txt") << "not for the players";
        s.webRoot = (outside / "dist").string();
    }
    void TearDown() override {
        ServerTest::TearDown();
        // Deletes the whole folder, dist and the file beside it, once the base class has finished.
        std::filesystem::remove_all(outside);
    }
    std::filesystem::path outside;
};
SERVER_TEST_ON_EVERY_ENGINE(WebBuild);

TEST_P(WebBuild, ServesTheBuildsFilesAndNothingOutsideIt) {
    auto entry = client->Get("/play");
    ASSERT_TRUE(entry);
    // The client doesn't follow redirects by default, so the 302 itself can be checked.
    EXPECT_EQ(entry->status, 302);
    EXPECT_EQ(entry->get_header_value("Location"), "/play/korvalis.html");
    EXPECT_EQ(get("/play/").status, 302);

    auto page = client->Get("/play/korvalis.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<canvas></canvas>");
    EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    auto wasm = client->Get("/play/korvalis.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm") << "browsers compile it while it loads";

    // The same climb out of the folder written plainly, with encoded dots and with an encoded
    // slash, plus a file that doesn't exist. Any status but 200 will do.
    for (const char* path : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/..%2fsecret.txt",
                             "/play/missing.js"})
        EXPECT_NE(get(path).status, 200) << path;
    // The game's other pages are still there.
    EXPECT_EQ(get("/version").status, 200);
}

TEST(WebBuildFolder, AServerWithoutItsWebBuildDoesNotStart) {
    ksrv::ServerSettings settings;
    settings.database = ":memory:";
    // Port 0 lets the system pick a free one, so a port in use can't be the cause of the failure.
    settings.port = 0;
    settings.webRoot = "/nonexistent/korvalis-web";
    std::string error;
    EXPECT_EQ(ksrv::BackendServer::start(settings, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/korvalis-web"), std::string::npos) << error;
}
