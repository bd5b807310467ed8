#pragma once
// HTTP/1.1 on the open internet: asynchronous connections on a few I/O threads, the routes
// run on a pool of request threads, and every limit a hostile client could test.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Router.h"

namespace ksrv {

struct HttpLimits {
    std::size_t maxHeaderBytes = 16 * 1024;  // request line and header lines together
    std::size_t maxHeaders = 100;
    std::chrono::milliseconds headTimeout{10'000};   // from a request's first byte to its last header line
    std::chrono::milliseconds idleTimeout{60'000};   // a kept-open connection with no request in it
    std::chrono::milliseconds bodyTimeout{30'000};   // from the end of the head to the end of the body
    std::chrono::milliseconds writeTimeout{30'000};  // without any progress while answering
    int maxConnections = 1024;
    int maxConnectionsPerAddress = 64;  // the trusted proxy has none
    std::string trustedProxy;          // its X-Forwarded-For names the client
};

// Called once per answered request, before the answer leaves, in the order requests finish.
using RequestLogger = std::function<void(const Request&, const Response&, std::chrono::milliseconds)>;

// The threads of the password routes, and how many of their requests may be in at once,
// running or waiting (asked as each comes; 503 ServerBusy past it).
struct PasswordRoom {
    int threads = 1;
    std::function<int()> room;
};

class HttpServer {
public:
    // Password routes (Cost::Password) run on threads of their own, bounded by `password`;
    // every other route on requestThreads.
    HttpServer(const Router& router, HttpLimits limits, int requestThreads, PasswordRoom password, RequestLogger log);
    ~HttpServer();  // stops
    // Binds and listens; false with the reason when the address or port cannot be had
    // (a port another program listens on is refused, never shared).
    bool listen(const std::string& host, int port, std::string& error);
    int port() const;
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Raw bytes of one connection in, the server's answers out, through the same reading,
// limits and routes as a socket (but no deadlines). For the fuzz target.
std::string answerBytes(const Router& router, const HttpLimits& limits, const std::string& bytes,
                        const std::string& peer, const RequestLogger& log = {});

}  // namespace ksrv
