// The game's web build under /play, as a browser fetches it: its files and nothing beside
// them, the compressed copy the browser takes, a year's cache for the hashed names and a
// 304 for a page the browser holds already.
#include <fstream>
#include "WebBuild.h"
#include "support/RawConnection.h"
#include "support/ServerFixture.h"

namespace fs = std::filesystem;

// Each test gets its own small build folder and a server whose web root points into it. The copies
// hold plain words instead of compressed data, so a body shows at once which file was sent.
class WebBuild : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override {
        // The engine's name is part of the path, so the runs for different databases do not share
        // a folder.
        outside = fs::temp_directory_path() / ("korvalis-web-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(outside);
        fs::create_directories(outside / "dist");
        // The page is written before its copies, because a copy older than its file is passed
        // over.
        write("korvalis.html", "<canvas></canvas>");
        write("korvalis.html.br", "page in brotli");
        write("korvalis.html.gz", "page in gzip");
        write("korvalis.0123456789abcdef.wasm", "the wasm");
        // The wasm has a brotli copy but no gzip one, which lets a test ask for a coding that has
        // no copy.
        write("korvalis.0123456789abcdef.wasm.br", "wasm in brotli");
        // This lies beside dist, one level above the web root, just where a path with ".." would
        // reach.
        std::ofstream(outside / "secret.txt") << "not for the players";
        s.webRoot = (outside / "dist").string();
    }
    void TearDown() override {
        ServerTest::TearDown();
        fs::remove_all(outside);
    }
    // The temporary stream closes at the end of the statement, so the content is on disk when
    // write returns. An existing file is replaced, which a later test uses to make a new build.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(outside / "dist" / name, std::ios::binary) << content;
    }
    // As a browser asks: its own codings, the client's decoding off.
    httplib::Result fetch(const std::string& path, httplib::Headers headers) {
        httplib::Client browser("127.0.0.1", server->port());
        // With decoding on, the client would try to unpack text that is not really brotli or gzip.
        browser.set_decompress(false);
        return browser.Get(path.c_str(), headers);
    }
    fs::path outside;
};
SERVER_TEST_ON_EVERY_ENGINE(WebBuild);

TEST_P(WebBuild, ServesTheBuildsFilesAndNothingOutsideIt) {
    auto entry = client->Get("/play");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->status, 302);
    EXPECT_EQ(entry->get_header_value("Location"), "/play/korvalis.html");
    EXPECT_EQ(get("/play/").status, 302);

    auto page = fetch("/play/korvalis.html", {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<canvas></canvas>");
    // rfind with position 0 only tests the start, so a charset after the type is allowed.
    EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    auto wasm = fetch("/play/korvalis.0123456789abcdef.wasm", {});
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm") << "browsers compile it while it loads";

    // %2e is a dot and %2f a slash, so the first three paths all spell "../secret.txt". The others
    // name no file of the build, and the last asks for a copy whose file does not exist. Only a
    // 200 is ruled out, whatever the refusal's status.
    for (const char* path : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/..%2fsecret.txt",
                             "/play/missing.js", "/play/korvalis.html/", "/play/missing.js.br"})
        EXPECT_NE(get(path).status, 200) << path;
    // The game's other pages are still there.
    EXPECT_EQ(get("/version").status, 200);
}

// The copy sent is the one the browser's Accept-Encoding takes, never a coding it did not
// ask for; its length is the copy's, and every answer says it depends on that header.
TEST_P(WebBuild, TheCopySentIsOneTheBrowserTakes) {
    struct Case {
        const char* path;
        const char* acceptEncoding;  // nullptr: no such header
        const char* coding;          // "": the file itself
        std::string body;
    };
    // At equal weight brotli goes before gzip, but the higher q wins: gzip;q=0.5 beats br;q=0.4. A
    // q of 0 refuses a coding, and "*" stands for those not named, so "br;q=0, *" leaves gzip. A q
    // that is no number from 0 to 1, such as "high" or 2, drops its coding, and with none left the
    // file itself is sent.
    const Case cases[] = {
        {"/play/korvalis.html", nullptr, "", "<canvas></canvas>"},
        {"/play/korvalis.html", "gzip, deflate, br", "br", "page in brotli"},
        {"/play/korvalis.html", "gzip", "gzip", "page in gzip"},
        {"/play/korvalis.html", "x-gzip", "gzip", "page in gzip"},
        {"/play/korvalis.html", "GZIP, BR", "br", "page in brotli"},
        {"/play/korvalis.html", "br;q=0, gzip", "gzip", "page in gzip"},
        {"/play/korvalis.html", "br; q=0.0, gzip;q=0.000", "", "<canvas></canvas>"},
        {"/play/korvalis.html", "gzip;q=0.5, br;q=0.4", "gzip", "page in gzip"},
        {"/play/korvalis.html", "identity", "", "<canvas></canvas>"},
        {"/play/korvalis.html", "deflate", "", "<canvas></canvas>"},
        {"/play/korvalis.html", "*", "br", "page in brotli"},
        {"/play/korvalis.html", "*;q=0", "", "<canvas></canvas>"},
        {"/play/korvalis.html", "br;q=0, *", "gzip", "page in gzip"},
        {"/play/korvalis.html", "br;q=high, gzip;q=2", "", "<canvas></canvas>"},
        {"/play/korvalis.0123456789abcdef.wasm", "gzip", "", "the wasm"},
        {"/play/korvalis.0123456789abcdef.wasm", "gzip, br", "br", "wasm in brotli"},
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (c.acceptEncoding) headers.emplace("Accept-Encoding", c.acceptEncoding);
        const auto reply = fetch(c.path, headers);
        const std::string what = std::string(c.path) + " with " + (c.acceptEncoding ? c.acceptEncoding : "no codings");
        ASSERT_TRUE(reply) << what;
        EXPECT_EQ(reply->status, 200) << what;
        // get_header_value gives an empty string for a header that is absent, so the coding ""
        // expects no Content-Encoding.
        EXPECT_EQ(reply->get_header_value("Content-Encoding"), c.coding) << what;
        EXPECT_EQ(reply->body, c.body) << what;
        // Decoding is off, so the body's size is what was sent: 14 for "page in brotli", not the
        // 17 of the page itself.
        EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(reply->body.size())) << what;
        EXPECT_EQ(reply->get_header_value("Vary"), "Accept-Encoding") << what;
    }
}

// A copy left from an older build is passed over: the file itself goes out.
TEST_P(WebBuild, ACopyOlderThanItsFileIsNotSent) {
    // The time is set back by hand, which spares the test a wait. The gzip copy is still as new as
    // before, so it is the one expected, although brotli is accepted too.
    fs::last_write_time(outside / "dist" / "korvalis.html.br", fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto reply = fetch("/play/korvalis.html", {{"Accept-Encoding", "br, gzip"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(reply->body, "page in gzip");
}

TEST_P(WebBuild, HashedNamesAreKeptForAYearAndThePageIsAskedAboutAgain) {
    const auto wasm = fetch("/play/korvalis.0123456789abcdef.wasm", {});
    ASSERT_TRUE(wasm);
    // 31536000 seconds are 365 days of 86400 seconds.
    EXPECT_EQ(wasm->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");

    const auto page = fetch("/play/korvalis.html", {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    const std::string tag = page->get_header_value("ETag");
    ASSERT_EQ(tag.front(), '"') << tag;
    const auto brotli = fetch("/play/korvalis.html", {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(brotli);
    EXPECT_NE(brotli->get_header_value("ETag"), tag) << "each copy has a tag of its own";

    struct Case {
        std::string ifNoneMatch;
        int status;
    };
    // These requests name no coding, so the tag compared is that of the plain page. A weak "W/"
    // form, a list holding the tag and "*" all match; the brotli copy's tag does not, and the page
    // is sent in full.
    const Case cases[] = {{tag, 304}, {"W/" + tag, 304}, {"\"other\", " + tag, 304}, {"*", 304},
                          {"\"other\"", 200}, {brotli->get_header_value("ETag"), 200}};
    for (const auto& c : cases) {
        const auto again = fetch("/play/korvalis.html", {{"If-None-Match", c.ifNoneMatch}});
        ASSERT_TRUE(again) << c.ifNoneMatch;
        EXPECT_EQ(again->status, c.status) << c.ifNoneMatch;
        // A 304 must carry the tag and the cache rule too, not just the full answer.
        EXPECT_EQ(again->get_header_value("ETag"), tag) << c.ifNoneMatch;
        EXPECT_EQ(again->get_header_value("Cache-Control"), "no-cache") << c.ifNoneMatch;
        if (c.status == 304) {
            EXPECT_EQ(again->body, "") << c.ifNoneMatch;
        }
    }
    // A new build of the page: the browser's tag no longer names it.
    write("korvalis.html", "<canvas id=\"new\"></canvas>");
    const auto changed = fetch("/play/korvalis.html", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "<canvas id=\"new\"></canvas>");
}

// A HEAD answer carries no body, so the next answer on the connection is read right.
TEST_P(WebBuild, AHeadAnswerLeavesTheConnectionInStep) {
    ksrv::test::RawConnection browser(server->port());
    // Both requests go out at once on one connection. The second asks for a close, so the wait
    // below ends when the server is done and not after the full five seconds.
    ASSERT_TRUE(browser.send("HEAD /play/korvalis.html HTTP/1.1\r\nHost: x\r\n\r\n"
                             "GET /version HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    browser.closedWithin(std::chrono::seconds(5));
    const std::string& got = browser.received();
    // The search starts at 1 to skip the status line at 0. Body bytes after the HEAD answer would
    // be taken by a client for the start of the next one.
    const auto second = got.find("HTTP/1.1", 1);
    ASSERT_NE(second, std::string::npos) << got;
    EXPECT_EQ(got.rfind("HTTP/1.1 200", 0), 0u) << got;
    EXPECT_EQ(got.find("<canvas>"), std::string::npos) << got;
    EXPECT_EQ(got.compare(second, 12, "HTTP/1.1 200"), 0) << got;
}

// Port 0 lets the system choose and the database is in memory, so the missing folder is what
// remains to stop the start. The error must name that folder.
TEST(WebBuildFolder, AServerWithoutItsWebBuildDoesNotStart) {
    ksrv::ServerSettings settings;
    settings.database = ":memory:";
    settings.port = 0;
    settings.webRoot = "/nonexistent/korvalis-web";
    std::string error;
    EXPECT_EQ(ksrv::BackendServer::start(settings, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/korvalis-web"), std::string::npos) << error;
}
