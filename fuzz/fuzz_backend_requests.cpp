// The backend's request handlers, fed request bodies in-process: the server's own
// routes on an httplib::Server that never listens, each request handed to its
// routing through a stream in memory instead of a socket.
//   byte 0: the route (the game's and the social network's); byte 1: bit 0 sends a
//   valid session ticket, bit 1 a made-up one, bit 2 a form instead of JSON to a social
//   route; the rest is the body (for the reset page's GET, its token).
#include <httplib.h>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include "Crypto.h"
#include "Routes.h"
#include "Schema.h"
#include "Service.h"

namespace {

// A connection in memory: reads the request it was given, keeps what is written back.
class MemoryStream : public httplib::Stream {
public:
    explicit MemoryStream(std::string request) : in_(std::move(request)) {}
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        std::size_t n = in_.copy(ptr, size, at_);
        at_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }
    const std::string& written() const { return out_; }

private:
    std::string in_;
    std::size_t at_ = 0;
    std::string out_;
};

// The server's routing, reachable without a socket.
class InMemoryServer : public httplib::Server {
public:
    std::string handle(const std::string& request) {
        MemoryStream stream(request);
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request&) {});
        return stream.written();
    }
};

struct Backend {
    std::string dbPath = "/tmp/korvalis-fuzz-backend-" + std::to_string(::getpid()) + ".sqlite";
    ksrv::Service service;
    InMemoryServer http;
    std::string ticket;

    Backend() {
        std::string error;
        for (const char* extra : {"", "-wal", "-shm"}) std::remove((dbPath + extra).c_str());
        if (!ksrv::cryptoReady()) std::abort();
        service.settings.database = dbPath;
        service.settings.logRequests = false;
        service.settings.outboxDir = dbPath + ".outbox";
        service.db = ksrv::openDatabase(dbPath, error);
        if (!service.db) std::abort();
        service.db->migrate(ksrv::schemaSteps());
        service.tokenKey = ksrv::randomHex(32);
        // The very routes of the listening server.
        ksrv::installRoutes(http, service);
        signUp();
    }

    // A player whose ticket the authorised routes are called with; again after a run deleted it.
    void signUp() {
        const std::string email = "fuzz" + std::to_string(players++) + "@example.org";
        std::string reply = http.handle(post("/v1/titles/korvalis/register",
                                             R"({"Email":")" + email + R"(","Password":"secret-pass"})", ""));
        auto body = nlohmann::json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
        if (!body.is_object() || !body.contains("SessionTicket")) std::abort();
        ticket = body["SessionTicket"].get<std::string>();
    }
    int players = 0;
    ~Backend() {
        for (const char* extra : {"", "-wal", "-shm"}) std::remove((dbPath + extra).c_str());
    }

    static std::string post(const std::string& path, const std::string& body, const std::string& auth,
                            const char* type = "application/json") {
        std::string r = "POST " + path + " HTTP/1.1\r\nHost: fuzz\r\nContent-Type: " + type +
                        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        if (!auth.empty()) r += "Authorization: Bearer " + auth + "\r\n";
        return r + "Connection: close\r\n\r\n" + body;
    }
};

// The game's routes, under its title; then the social network's, at the server's root.
const char* const kRoutes[] = {"/register", "/login", "/recovery", "/data/update", "/data/get", "/statistics/update",
                               "/leaderboard", "/leaderboard/around", "/display-name", "/player/delete", "/reset",
                               "/api/v1/apps", "/oauth/authorize", "/oauth/token", "/oauth/revoke", "/api/v1/statuses"};
constexpr std::size_t kRouteCount = sizeof kRoutes / sizeof kRoutes[0];
constexpr std::size_t kFirstSocialRoute = 11;

std::string percentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Backend backend;
    if (size < 2) return 0;
    const std::size_t pick = data[0] % (kRouteCount + 1);
    const std::string auth = data[1] & 1 ? backend.ticket : data[1] & 2 ? std::string("00ff00ff") : std::string();
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string reply;
    if (pick == kRouteCount) {
        // The reset page a mailed link opens, with any token.
        reply = backend.http.handle("GET /v1/titles/korvalis/reset?token=" + percentEncoded(body) +
                                    " HTTP/1.1\r\nHost: fuzz\r\nConnection: close\r\n\r\n");
    } else {
        const std::string route = kRoutes[pick];
        // Forms where a browser sends them; the social routes take either, as the byte says.
        const bool form = route == "/reset" || route == "/oauth/authorize" || (pick >= kFirstSocialRoute && (data[1] & 4));
        const std::string path = pick >= kFirstSocialRoute ? route : "/v1/titles/korvalis" + route;
        reply = backend.http.handle(
            Backend::post(path, body, auth, form ? "application/x-www-form-urlencoded" : "application/json"));
    }
    // Every request gets an answer, and a fault of the server is never one of them.
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.rfind("HTTP/1.1 500", 0) == 0) __builtin_trap();
    // A run that deleted the player leaves the next ones a new one.
    if (pick < kRouteCount && std::string(kRoutes[pick]) == "/player/delete" && (data[1] & 1)) backend.signUp();
    return 0;
}
