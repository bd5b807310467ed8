// The deployed shape: nginx with the packaged site file, a throwaway certificate, TLS on a
// loopback port, and korvalis-server behind it trusting nginx's X-Forwarded-For alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"
#include "support/GameClient.h"
#include "support/ServerProcess.h"
#include "support/TestDatabases.h"

using nlohmann::json;
namespace fs = std::filesystem;
using ksrv::test::ChildProcess;
using ksrv::test::GameClient;

namespace {

// Full paths, because ChildProcess takes argv[0] as one and searches no PATH for the existence
// check in the test either.
const char* const kNginx = "/usr/sbin/nginx";
const char* const kOpenssl = "/usr/bin/openssl";

// A file that cannot be opened gives an empty string and no error, so a failing assertion can
// print a log that was never written.
std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The packaged site, moved to loopback ports and the test's certificate; nothing else changes.
std::string siteForTest(const fs::path& dir, int tlsPort, int plainPort, int serverPort) {
    std::string site = textOf(fs::path(KORVALIS_SOURCE_DIR) / "packaging/nginx/korvalis.conf");
    std::istringstream lines(site);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("[::]") != std::string::npos) continue;  // the test machine may have no IPv6
        // getline drops the newline, so it is put back; without it a comment in the site file
        // would swallow the directive after it.
        out += line + "\n";
    }
    out = std::regex_replace(out, std::regex("listen 443 ssl"), "listen 127.0.0.1:" + std::to_string(tlsPort) + " ssl");
    out = std::regex_replace(out, std::regex("listen 80;"), "listen 127.0.0.1:" + std::to_string(plainPort) + ";");
    out = std::regex_replace(out, std::regex("127\\.0\\.0\\.1:8080"), "127.0.0.1:" + std::to_string(serverPort));
    // The space after ssl_certificate keeps this pattern off the ssl_certificate_key line, which
    // has an underscore there and gets its own path next.
    out = std::regex_replace(out, std::regex("ssl_certificate [^;]+;"), "ssl_certificate " + (dir / "cert.pem").string() + ";");
    out = std::regex_replace(out, std::regex("ssl_certificate_key [^;]+;"),
                             "ssl_certificate_key " + (dir / "key.pem").string() + ";");
    return out;
}

}  // namespace

// The order matters: the certificate must exist before nginx reads it, and the server's port must
// be known before the site file is written. An ASSERT that fails returns early, and the destructor
// of ChildProcess then stops nginx if it still runs.
TEST(TlsFront, TheGameAndThePageWorkThroughNginx) {
    if (!fs::exists(kNginx) || !fs::exists(kOpenssl)) GTEST_SKIP() << "nginx or openssl is not installed (scripts/bootstrap)";
    // The process id keeps test programs running at the same time apart; remove_all clears what an
    // earlier process with the same id left, and a missing folder is no error to it.
    const fs::path dir = fs::temp_directory_path() / ("korvalis-tls-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "web");
    std::ofstream(dir / "web" / "korvalis.html") << "<!DOCTYPE html><title>Korvalis</title>";
    std::string error;

    // The certificate signs itself, so cert.pem serves both as nginx's certificate and as the
    // authority GameClient checks it against. The player connects to an IP address, hence the IP
    // entry in subjectAltName, and -nodes leaves the key without a passphrase that nginx would
    // have to ask for.
    ChildProcess certificate = ChildProcess::start(
        {kOpenssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
         "subjectAltName=IP:127.0.0.1", "-keyout", (dir / "key.pem").string(), "-out", (dir / "cert.pem").string()},
        (dir / "openssl.log").string(), std::nullopt, SIGTERM, error);
    ASSERT_TRUE(certificate.started()) << error;
    ASSERT_EQ(certificate.wait(), 0) << textOf(dir / "openssl.log");

    const auto database = testDatabase("sqlite", "TlsFront");
    ASSERT_TRUE(database);
    ksrv::test::ServerProcess server(KORVALIS_SERVER_BINARY,
                                     {"--db", *database, "--trusted-proxy", "127.0.0.1", "--web-root",
                                      (dir / "web").string(), "--outbox", (dir / "outbox").string()},
                                     (dir / "server.log").string());
    ASSERT_TRUE(server.start(error) && server.waitUntilReady(error)) << error;

    const int tlsPort = ksrv::test::freeLocalPort(), plainPort = ksrv::test::freeLocalPort();
    std::ofstream(dir / "korvalis.conf") << siteForTest(dir, tlsPort, plainPort, server.port());
    // nginx creates its temporary folders at startup, by default in places an ordinary user may
    // not write to, so all five are moved into the test's folder.
    for (const char* temp : {"body", "proxy", "fastcgi", "uwsgi", "scgi"}) fs::create_directories(dir / temp);
    std::ofstream(dir / "nginx.conf") << "worker_processes 1;\npid " << (dir / "nginx.pid").string()
                                      << ";\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
                                      << "  client_body_temp_path " << (dir / "body").string() << ";\n"
                                      << "  proxy_temp_path " << (dir / "proxy").string() << ";\n"
                                      << "  fastcgi_temp_path " << (dir / "fastcgi").string() << ";\n"
                                      << "  uwsgi_temp_path " << (dir / "uwsgi").string() << ";\n"
                                      << "  scgi_temp_path " << (dir / "scgi").string() << ";\n"
                                      << "  include " << (dir / "korvalis.conf").string() << ";\n}\n";
    // "daemon off;" keeps nginx in the foreground. Otherwise the process started here would fork
    // and exit, and running() and stop() would no longer refer to the working nginx.
    ChildProcess nginx = ChildProcess::start({kNginx, "-e", (dir / "error.log").string(), "-p", dir.string(), "-c",
                                              (dir / "nginx.conf").string(), "-g", "daemon off;"},
                                             (dir / "nginx.log").string(), std::nullopt, SIGTERM, error);
    ASSERT_TRUE(nginx.started()) << error;

    const std::string base = "https://127.0.0.1:" + std::to_string(tlsPort);
    GameClient player(base, "127.0.0.7", (dir / "cert.pem").string());
    // A started process may not be listening yet, so the page is polled every 50 ms. The loop ends
    // on a 200, after ten seconds or when nginx exits, and the assertion below makes one more
    // request to decide.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player.get("/healthz").status != 200 && std::chrono::steady_clock::now() < until && nginx.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(player.get("/healthz").status, 200) << textOf(dir / "error.log") << textOf(dir / "nginx.log");

    // The game's calls, over TLS.
    const auto registered =
        player.post("/v1/titles/korvalis/register", json({{"Email", "ana@example.com"}, {"Password", "secret1"}}).dump());
    ASSERT_EQ(registered.status, 200) << registered.text;
    const std::string ticket = json::parse(registered.text)["SessionTicket"];
    EXPECT_EQ(player.post("/v1/titles/korvalis/data/update", R"({"Data":{"Datos":"1|2"}})", ticket).status, 200);
    const auto got = player.post("/v1/titles/korvalis/data/get", "{}", ticket);
    EXPECT_EQ(json::parse(got.text)["Data"]["Datos"], "1|2");
    // The web page.
    const auto page = player.get("/play/korvalis.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.text.find("<title>Korvalis</title>"), std::string::npos);
    // Plain http is sent on to TLS.
    EXPECT_EQ(GameClient("http://127.0.0.1:" + std::to_string(plainPort)).get("/healthz").status, 301);

    // The server saw the player's own address, passed on by the proxy it trusts.
    server.stop(SIGTERM);
    // The log is read after the stop. Had the server ignored the forwarded header, the line would
    // show the address nginx connected from and the search would fail.
    EXPECT_NE(textOf(dir / "server.log").find(" 127.0.0.7 POST /v1/titles/korvalis/register 200"), std::string::npos)
        << textOf(dir / "server.log");
    nginx.stop(SIGTERM);
    fs::remove_all(dir);
}
