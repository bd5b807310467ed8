// The game's version number and its page, as the game and a browser read them.
#include "support/ServerFixture.h"

// Checks that the configured version number reaches both readers: the bare text of /version and
// the page at the root. The server is set up with 102 through configure, and the test looks for
// that number in both replies.
class GamePages : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override { s.latestVersion = 102; }
};
SERVER_TEST_ON_EVERY_ENGINE(GamePages);

TEST_P(GamePages, TheVersionIsOnePlainNumberAndThePageIsTheGames) {
    auto version = client->Get("/version");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, "102\n");
    // Only the start is compared, so a charset may follow the type.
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
