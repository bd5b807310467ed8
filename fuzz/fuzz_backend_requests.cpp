// The backend's request handlers, fed in-process: the server's own route table behind the
// server's own request reader, handed raw bytes instead of a socket.
//   byte 0: a POST route of the server's own list (in its order), or the reset page a
//   mailed link opens; byte 1: bit 0 sends a valid session ticket, bit 1 a made-up one,
//   bit 2 a form instead of JSON to a social route, bit 3 hands the rest to the request
//   reader as a connection's raw bytes; the rest is the body (for the reset page, its token).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <nlohmann/json.hpp>
#include "Crypto.h"
#include "HttpServer.h"
#include "Routes.h"
#include "Schema.h"
#include "Service.h"

namespace {

constexpr const char* kTitlePart = "/v1/titles/([^/]+)";

struct Backend {
    std::string dbPath = "/tmp/korvalis-fuzz-backend-" + std::to_string(::getpid()) + ".sqlite";
    ksrv::Service service;
    ksrv::Router router;
    ksrv::HttpLimits limits;
    std::vector<std::string> postPaths;  // every POST route of the table, as a path
    std::string ticket;

    Backend() {
        std::string error;
        for (const char* extra : {"", "-wal", "-shm"}) std::remove((dbPath + extra).c_str());
        if (!ksrv::cryptoReady()) std::abort();
        service.settings.database = dbPath;
        service.settings.logRequests = false;
        // Every run registers from one address: the player of the next run must still get in.
        service.settings.registrationsPerAddress = 1 << 30;
        service.settings.outboxDir = dbPath + ".outbox";
        service.db = ksrv::openDatabase(dbPath, error);
        if (!service.db) std::abort();
        service.db->migrate(ksrv::schemaSteps());
        service.tokenKey = ksrv::randomHex(32);
        // The very routes of the listening server, in its order; routes added later are fuzzed too.
        ksrv::installRoutes(router, service);
        for (const auto& route : router.routes()) {
            if (route.method != "POST") continue;
            std::string path = route.pattern;
            if (const auto at = path.find(kTitlePart); at != std::string::npos)
                path.replace(at, std::string(kTitlePart).size(), "/v1/titles/korvalis");
            postPaths.push_back(path);
        }
        signUp();
    }

    // A player whose ticket the authorised routes are called with; again after a run deleted it.
    void signUp() {
        const std::string email = "fuzz" + std::to_string(players++) + "@example.org";
        std::string reply = handle(post("/v1/titles/korvalis/register",
                                             R"({"Email":")" + email + R"(","Password":"secret-pass"})", ""));
        auto body = nlohmann::json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
        if (!body.is_object() || !body.contains("SessionTicket")) std::abort();
        ticket = body["SessionTicket"].get<std::string>();
    }
    int players = 0;

    std::string handle(const std::string& bytes) { return ksrv::answerBytes(router, limits, bytes, "127.0.0.1"); }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Backend backend;
    if (size < 2) return 0;
    const std::size_t routes = backend.postPaths.size();
    const std::size_t pick = data[0] % (routes + 1);
    const std::string auth = data[1] & 1 ? backend.ticket : data[1] & 2 ? std::string("00ff00ff") : std::string();
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string reply;
    bool deleted = false;
    if (data[1] & 8) {
        // Whatever a connection could send: heads, lengths, chunks, pipelined requests.
        reply = backend.handle(body);
        if (reply.empty()) return 0;  // not a whole head yet: nothing to answer
    } else if (pick == routes) {
        // The reset page a mailed link opens, with any token.
        reply = backend.handle("GET /v1/titles/korvalis/reset?token=" + ksrv::percentEncoded(body) +
                               " HTTP/1.1\r\nHost: fuzz\r\nConnection: close\r\n\r\n");
    } else {
        const std::string& path = backend.postPaths[pick];
        const bool social = path.rfind("/v1/titles/", 0) != 0;
        // Forms where a browser sends them; the social routes take either, as the byte says.
        const bool form = path.find("/reset") != std::string::npos || path == "/oauth/authorize" ||
                          (social && (data[1] & 4));
        reply = backend.handle(
            Backend::post(path, body, auth, form ? "application/x-www-form-urlencoded" : "application/json"));
        deleted = path.find("/player/delete") != std::string::npos && (data[1] & 1);
    }
    // Every request gets an answer, and a fault of the server is never one of them.
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || reply.find("HTTP/1.1 500") != std::string::npos) __builtin_trap();
    // A run that deleted the player leaves the next ones a new one.
    if (deleted) backend.signUp();
    return 0;
}
