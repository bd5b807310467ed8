/*
 * Serves one sign-in redirect through a small hand-written HTTP exchange on 127.0.0.1. open binds
 * the port on the caller's thread, redirectUri then gives the address, and onArrival starts the
 * thread that takes one connection at a time until answer accepts a request with the right path
 * and state. path_, state_ and port_ are set before that thread starts, while the query is written
 * and handed to the callback on it. The wait ends on a match, at the deadline or when the
 * destructor raises stopping_.
 */
#include "platform/net/LoopbackRedirect.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <chrono>
#include <cstring>

namespace kv {

namespace {

// The longest a quiet poll can hold back noticing a stop or the deadline, in milliseconds.
constexpr int kPollMs = 100;
constexpr std::size_t kMaxRequestBytes = 8 * 1024;

const char* const kPageStyle =
    "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:linear-gradient(#05070F,#0B1230);color:#EAF2FF;font-family:'DejaVu Sans',sans-serif}"
    "main{background:rgba(16,24,48,.9);border:2px solid #2E5BFF;border-radius:16px;padding:32px;max-width:420px}";

// The message goes into the HTML unescaped, so callers pass fixed text and nothing taken from the
// request.
void reply(int connection, int status, const std::string& message) {
    const std::string body = std::string("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Korvalis"
                                         "</title><style>") + kPageStyle + "</style></head><body><main><h1>Korvalis</h1><p>" +
                             message + "</p></main></body></html>";
    const std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Bad Request") +
                             "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                             "Referrer-Policy: no-referrer\r\nConnection: close\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n";
    const std::string all = head + body;
    std::size_t sent = 0;
    while (sent < all.size()) {
        // send may take part of the bytes, so the next round goes on from sent. MSG_NOSIGNAL turns
        // a browser that hung up into an error return instead of a SIGPIPE, which by default ends
        // the process.
        const ssize_t n = send(connection, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::unique_ptr<LoopbackRedirect> LoopbackRedirect::open(const std::string& path, const std::string& state,
                                                         std::string& error) {
    std::unique_ptr<LoopbackRedirect> r(new LoopbackRedirect());
    r->path_ = path;
    r->state_ = state;
    // Attempts 0 to 3 ask for 47821 to 47824; attempt 4 passes port 0, which lets the system pick,
    // and getsockname then tells which port it was.
    for (int attempt = 0; attempt <= kPortsTried; ++attempt) {
        r->listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (r->listener_ < 0) break;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(attempt < kPortsTried ? kFirstPort + attempt : 0);
        socklen_t size = sizeof address;
        if (bind(r->listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(r->listener_, 4) == 0 &&
            getsockname(r->listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            r->port_ = ntohs(address.sin_port);
            return r;
        }
        // The text is made before close, which may change errno. Go by the returned pointer: after
        // a taken port, error is filled even when a later attempt succeeds.
        error = std::string("cannot listen on the loopback address: ") + std::strerror(errno);
        close(r->listener_);
        r->listener_ = -1;
    }
    if (error.empty()) error = std::string("cannot listen on the loopback address: ") + std::strerror(errno);
    return nullptr;
}

// Blocks until serve has left its loop. serve sets listener_ to -1 when it is done, so the close
// below is for an object whose thread was not started. Do not destroy the object from inside the
// callback, which runs on the very thread being joined.
LoopbackRedirect::~LoopbackRedirect() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string LoopbackRedirect::redirectUri() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }

// Call it once: assigning over a running std::thread ends the process. The callback is stored
// before the thread starts, so serve can read it without a lock.
void LoopbackRedirect::onArrival(std::function<void(const Query&)> arrived) {
    arrived_ = std::move(arrived);
    thread_ = std::thread([this] { serve(); });
}

void LoopbackRedirect::serve() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    bool arrived = false;
    while (!stopping_ && !arrived && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{listener_, POLLIN, 0};
        if (poll(&ready, 1, kPollMs) <= 0) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        timeval limit{2, 0};  // a client that connects and says nothing is not waited on for long
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        arrived = answer(connection);
        close(connection);
    }
    // One shot: nothing more is taken on this port.
    close(listener_);
    listener_ = -1;
    if (stopping_) return;
    if (arrived_) arrived_(arrived ? query_ : Query{});
}

// False means the connection was no match and serve goes on waiting. Reading stops at the first
// line break, as the headers are not used, and the size limit bounds what a client can make it
// hold.
bool LoopbackRedirect::answer(int connection) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // GET /path?query HTTP/1.1
    const std::string line = request.substr(0, request.find("\r\n"));
    const auto first = line.find(' '), second = line.rfind(' ');
    if (line.compare(0, 4, "GET ") != 0 || first == second) {
        reply(connection, 400, "This address only takes the game's sign-in.");
        return false;
    }
    // For "GET /cb?code=a HTTP/1.1" first is 3 and the last space precedes HTTP, which leaves
    // "/cb?code=a"; mark is then 3.
    const std::string target = line.substr(first + 1, second - first - 1);
    const auto mark = target.find('?');
    Query query = parseQuery(mark == std::string::npos ? "" : target.substr(mark + 1));
    if (target.substr(0, mark) != path_ || query["state"] != state_) {
        reply(connection, 400, "This is not the sign-in the game is waiting for.");
        return false;
    }
    // A redirect with the right state but no code, such as a refusal, also ends the wait; the
    // callback finds out by looking for the code.
    reply(connection, 200,
          query.count("code") ? "You are signed in. You can go back to the game now."
                              : "The sign-in did not go through. You can go back to the game now.");
    query_ = std::move(query);
    return true;
}

// "%2F" gives 2 * 16 + 15 = 47, a slash. A percent sign without two hex digits after it is kept as
// it stands.
std::string LoopbackRedirect::decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded & or = stays inside its value. The loop runs while at <=
// size and ends because the last piece sets at to size + 1. Empty pieces are skipped, a name
// without = gets an empty value, and the first of two equal names wins, since emplace does not
// overwrite.
LoopbackRedirect::Query LoopbackRedirect::parseQuery(const std::string& query) {
    Query out;
    std::size_t at = 0;
    while (at <= query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const auto eq = pair.find('=');
        if (!pair.empty()) out.emplace(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        at = end + 1;
    }
    return out;
}

}  // namespace kv
