/*
 * Serves HTTP/1.1 on Asio and Beast, with two threads for the sockets and separate pools for
 * running the routes. A Connection reads bytes into its buffer and feeds them to a RequestReader,
 * which asks for more, refuses, or yields a Request. That request goes to the normal or the
 * password pool, the router answers it there, and the Response is posted back to the connection's
 * strand to be written before the next request is read. HttpServer::Impl holds the shared
 * connection counts and closers, each under its own mutex. answerBytes drives the same reader and
 * router without sockets.
 */
#include "HttpServer.h"

#include <utility>  // before Asio, whose coroutine header forgets it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace ksrv {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The JSON is put together without escaping, so code and message must hold no quotes, backslashes
// or control characters.
Response refusalOf(int status, const char* code, const char* message) {
    Response response;
    response.status = status;
    response.set_content(std::string(R"({"Error":")") + code + R"(","ErrorMessage":")" + message + "\"}",
                         "application/json");
    return response;
}

Response badRequest() { return refusalOf(400, "InvalidRequest", "The game server could not read the request."); }
Response tooLarge() { return refusalOf(413, "RequestTooLarge", "The request is too large."); }
Response headTooLarge() {
    return refusalOf(431, "RequestHeaderTooLarge", "The request's header lines are too many or too long.");
}
Response compressed() {
    return refusalOf(415, "UnsupportedMediaType", "Compressed request bodies are not taken.");
}
// Same code, message and Retry-After as sendBusy in Http.cpp, so a client sees one kind of busy
// answer; change them together.
Response busy() {
    Response response = refusalOf(503, "ServerBusy", "The game server is busy. Please try again shortly.");
    response.set_header("Retry-After", "2");
    return response;
}

bool iequal(beast::string_view a, beast::string_view b) { return beast::iequals(a, b); }

// Strips spaces and tabs from both ends: " a b " gives "a b", and a text of blanks alone gives an
// empty one.
std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A header line ended by a line feed alone: parsers disagree about those, so none is taken.
// The head stays whole in the buffer until it is complete; `from` is where the last look ended.
bool bareLineFeed(const beast::flat_buffer& buffer, std::size_t& from) {
    const auto data = buffer.data();
    const char* bytes = static_cast<const char*>(data.data());
    const std::size_t size = data.size();
    // Earlier bytes were already looked at. The checks below may still look back past start,
    // because an unfinished head stays in the buffer.
    const std::size_t start = std::min(from, size);
    from = size;
    for (std::size_t i = start; i < size; ++i) {
        if (bytes[i] != '\n') continue;
        if (i == 0 || bytes[i - 1] != '\r') return true;
        // The four bytes CR LF CR LF close the head. Stopping here keeps line feeds in a body that
        // arrived together with the head from being taken for bad header lines.
        if (i >= 3 && bytes[i - 2] == '\n' && bytes[i - 3] == '\r') return false;  // the head ends here
    }
    return false;
}

}  // namespace

// ------------------------------------------------------------------ reading a request

// One request at a time out of a connection's bytes, with every check of the head.
class RequestReader {
public:
    // NeedMore asks the caller for more bytes, Ready allows one take(), and Refused leaves the
    // answer in refusal(), after which the connection has to close.
    enum class Step { NeedMore, Ready, Refused };

    RequestReader(const Router& router, const HttpLimits& limits) : router_(router), limits_(limits) { reset(); }

    // A Beast parser handles a single message, so a new one is built for each request. The body
    // limit set here is provisional: checkHead replaces it with the route's own. Unread bytes
    // belong to the caller's buffer and are kept, which is what lets a pipelined request follow.
    void reset() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
        parser_->body_limit(kMaxBodyBytes);
        headChecked_ = false;
        continueAsked_ = false;
        scanned_ = 0;
    }

    bool headDone() const { return parser_->is_header_done(); }

    // Parses as far as the buffered bytes go. The parser by default returns after the head even
    // when body bytes follow, so checkHead runs before the body is parsed. A request without a
    // body is done right after its head and comes back as Ready from the top of the loop.
    Step feed(beast::flat_buffer& buffer) {
        while (true) {
            if (parser_->is_done()) return Step::Ready;
            // Looked for before the parser gets the bytes, since it might accept such a line.
            if (!parser_->is_header_done() && bareLineFeed(buffer, scanned_)) return refuse(badRequest());
            if (buffer.size() == 0) return Step::NeedMore;
            beast::error_code ec;
            const std::size_t used = parser_->put(buffer.data(), ec);
            buffer.consume(used);
            if (ec == http::error::need_more) {
                // The parser consumes nothing of an unfinished head, so the buffer's size is the
                // head's size so far; without this test it could grow until the buffer is full.
                if (!parser_->is_header_done() && buffer.size() > limits_.maxHeaderBytes) return refuse(headTooLarge());
                return Step::NeedMore;
            }
            if (ec == http::error::header_limit) return refuse(headTooLarge());
            // A chunked body announces no length in the head, so one that is too large shows up
            // here, once its bytes pass the limit checkHead set.
            if (ec == http::error::body_limit) return refuse(tooLarge());
            if (ec) return refuse(badRequest());
            if (parser_->is_header_done() && !headChecked_) {
                headChecked_ = true;
                if (auto refusal = checkHead()) return refuse(std::move(*refusal));
            }
            // No progress and no error: going round again with the same bytes would never end.
            if (used == 0 && !parser_->is_done()) return Step::NeedMore;
        }
    }

    // True once, when the client waits to be told to send its body.
    bool wantsContinue() {
        // Meant to be asked after feed() returned NeedMore. By then checkHead has accepted the
        // head, so a client whose announced length is too large gets its 413 without being invited
        // to send the body.
        if (continueAsked_ || !parser_->is_header_done() || parser_->is_done()) return false;
        const auto& head = parser_->get();
        const auto expect = head[http::field::expect];
        if (!iequal(expect, "100-continue")) return false;
        continueAsked_ = true;
        return true;
    }

    bool keepAlive() const { return keepAlive_; }
    const Response& refusal() const { return refusal_; }

    // Moves the message out of the parser, so it may be called once after Ready, and reset() must
    // come before the next feed().
    Request take(const std::string& peer) {
        auto message = parser_->release();
        Request request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        // "/version?x=1" splits into the path "/version" and the query "x=1". Without a question
        // mark, substr takes the whole target.
        const auto question = request.target.find('?');
        request.path = percentDecoded(request.target.substr(0, question), false);
        if (question != std::string::npos) readQuery(request.target.substr(question + 1), request.params);
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());
        // Form fields land in the same params as the query's.
        if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
            readQuery(request.body, request.params);
        // Has to follow the header loop, because clientAddress reads X-Forwarded-For from the
        // request's copied headers.
        request.remote_addr = clientAddress(request, peer);
        keepAlive_ = message.keep_alive();
        return request;
    }

private:
    Step refuse(Response response) {
        refusal_ = std::move(response);
        keepAlive_ = false;  // what is left of the request cannot be told from the next one
        return Step::Refused;
    }

    // Runs once per request, between head and body; an empty result means the body may be read.
    std::optional<Response> checkHead() {
        const auto& head = parser_->get();
        // Counted by hand because looking a field up by name gives just its first line and would
        // hide a repeated one.
        std::size_t count = 0, lengths = 0, codings = 0;
        for (const auto& field : head) {
            ++count;
            if (field.name() == http::field::content_length) ++lengths;
            if (field.name() == http::field::transfer_encoding) ++codings;
        }
        if (count > limits_.maxHeaders) return headTooLarge();
        // One length, written once; never a length and a transfer coding together.
        if (lengths > 1 || codings > 1 || (lengths && codings)) return badRequest();
        // A single line can also carry a list such as "5, 5", which the count above sees as one
        // length.
        if (lengths && head[http::field::content_length].find(',') != beast::string_view::npos) return badRequest();
        if (codings) {
            // "chunked" in any letter case passes. "gzip" and "gzip, chunked" get 415, while
            // "chunked" with blanks left around it gets 400.
            const auto coding = head[http::field::transfer_encoding];
            if (!iequal(coding, "chunked")) return coding.find(',') != beast::string_view::npos ||
                                                           !iequal(trimmed(std::string(coding)), "chunked")
                                                       ? compressed()
                                                       : badRequest();
        }
        const auto encoding = head[http::field::content_encoding];
        if (!encoding.empty() && !iequal(encoding, "identity")) return compressed();
        // The path is cut and decoded the same way as in take(), so the body limit is looked up
        // for the path the router will later answer.
        const std::string target(head.target());
        const std::string path = percentDecoded(target.substr(0, target.find('?')), false);
        const std::string method(head.method_string());
        const std::size_t limit = router_.bodyLimit(method, path);
        // A length equal to the limit passes. A chunked request has no length here and relies on
        // the parser's limit set below.
        if (const auto length = parser_->content_length(); length && *length > limit) return tooLarge();
        parser_->body_limit(limit);
        return std::nullopt;
    }

    // X-Forwarded-For counts only when the connection comes from the configured proxy; from anyone
    // else it is text the client could write freely, and the socket's address is used.
    std::string clientAddress(const Request& request, const std::string& peer) const {
        if (limits_.trustedProxy.empty() || peer != limits_.trustedProxy) return peer;
        // The proxy appends the address it took the connection from: the last one is the only one it vouches for.
        std::string forwarded = request.get_header_value("X-Forwarded-For");
        // From "A, B" this keeps B. The result must then parse as an address, otherwise the
        // proxy's own address is returned; to_string() gives it one standard spelling.
        const auto comma = forwarded.rfind(',');
        if (comma != std::string::npos) forwarded = forwarded.substr(comma + 1);
        forwarded = trimmed(forwarded);
        beast::error_code ec;
        const auto address = asio::ip::make_address(forwarded, ec);
        return ec ? peer : address.to_string();
    }

    // The router and limits are referred to, not copied, and must outlive the reader.
    const Router& router_;
    const HttpLimits& limits_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool headChecked_ = false, continueAsked_ = false, keepAlive_ = false;
    std::size_t scanned_ = 0;  // of the head in the buffer, looked through for bare line feeds
    Response refusal_;
};

// ------------------------------------------------------------------ writing an answer

namespace {

// Callers set the body and call prepare_payload afterwards, which works out Content-Length. insert
// keeps repeated header names as separate lines, where set would leave the last one. keep_alive
// comes after version because the Connection header it writes depends on the version.
template <class Body>
void fillHead(http::response<Body>& message, const Response& response, bool keepAlive) {
    message.result(static_cast<unsigned>(response.status));
    message.version(11);
    for (const auto& [name, value] : response.headers) message.insert(name, value);
    message.keep_alive(keepAlive);
}

std::string statusText(int status) { return std::string(http::obsolete_reason(static_cast<http::status>(status))); }

}  // namespace

// ------------------------------------------------------------------ the request threads

class RequestPool {
public:
    // room: how many tasks may be in at once, running or waiting, asked at each post; empty: any number.
    RequestPool(int threads, std::function<int()> room) : room_(std::move(room)) {
        // At least one thread starts even when zero are asked for. They start in the constructor's
        // body because run() uses the mutex, queue and flags, which are initialised by then.
        for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
    }
    ~RequestPool() { stop(); }
    // False when as many tasks wait already (or the pool stops): the task is not taken.
    bool post(std::function<void()> task) {
        // Asked before the lock is taken, so the callback never runs under mutex_. Zero stands for
        // no bound; a callback's answer below 1 is raised to 1.
        const std::size_t room = room_ ? static_cast<std::size_t>(std::max(1, room_())) : 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
            // Running tasks count as well: with room for 4, two running and two waiting, a fifth
            // is turned down.
            if (room && tasks_.size() + busy_ >= room) return false;
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
        return true;
    }
    // Waiting tasks are dropped and running ones are waited for. Must not be called from one of
    // the pool's own threads, which would then join itself. A second call finds no threads and
    // returns.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_ && threads_.empty()) return;
            stopping_ = true;
            tasks_.clear();
        }
        wake_.notify_all();
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
        threads_.clear();
    }

private:
    void run() {
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                // The condition is tested under the lock, so a task posted before this thread
                // began to wait is not missed, and a wakeup without a cause goes back to sleep.
                wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (stopping_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
                // Raised under the same lock that took the task off the queue, so post() never
                // sees it missing from both counts.
                ++busy_;
            }
            // Runs without the lock so that other threads can post and take tasks. An exception
            // that left the task would end the program.
            task();
            // Declared after task, so the lock is released before task is destroyed; that may free
            // a Connection, whose destructor takes other locks.
            std::lock_guard lock(mutex_);
            --busy_;
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::function<int()> room_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
};

// ------------------------------------------------------------------ the server

struct HttpServer::Impl {
    Impl(const Router& router, HttpLimits limits, int requestThreads, PasswordRoom password, RequestLogger log)
        : router(router),
          limits(std::move(limits)),
          log(std::move(log)),
          pool(requestThreads, nullptr),
          passwordPool(password.threads, std::move(password.room)) {}

    const Router& router;
    HttpLimits limits;
    RequestLogger log;

    // Open connections, in all and per address.
    std::mutex countMutex;
    int open = 0;
    std::map<std::string, int> openPerAddress;

    // A true result takes a place that release() must give back once, with the same address. The
    // trusted proxy is spared the per-address cap, because its many clients share one address, but
    // it still counts towards the total.
    bool admit(const std::string& address) {
        std::lock_guard lock(countMutex);
        if (open >= limits.maxConnections) return false;
        const bool counted = address != limits.trustedProxy;
        if (counted && openPerAddress[address] >= limits.maxConnectionsPerAddress) return false;
        ++open;
        if (counted) ++openPerAddress[address];
        return true;
    }
    void release(const std::string& address) {
        std::lock_guard lock(countMutex);
        --open;
        if (address == limits.trustedProxy) return;
        // Entries go at zero, so the map does not grow with each address ever seen.
        if (auto it = openPerAddress.find(address); it != openPerAddress.end() && --it->second <= 0)
            openPerAddress.erase(it);
    }

    // Every open connection's way to be closed when the server stops.
    std::mutex closersMutex;
    std::map<const void*, std::function<void()>> closers;

    RequestPool pool;          // every route but the password ones
    RequestPool passwordPool;  // register, log in with a password, set one: bounded, 503 past it
    // Handlers still pending at the end hold the last references to their connections and are
    // destroyed with io. The Connection destructor uses the counts and closers, so those must be
    // declared above this and outlive it.
    asio::io_context io{2};
    std::optional<tcp::acceptor> acceptor;
    std::vector<std::thread> ioThreads;
    std::atomic<bool> stopped{false};
    int boundPort = 0;

    void accept();
};

namespace {

// One client's socket, taken through read, dispatch and write in turn, one operation at a time.
// Pending handlers and pool tasks hold a shared pointer to it, and it is destroyed when the last
// of them lets go. Its handlers run on the socket's strand, so its fields need no lock.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpServer::Impl& server, std::string peer)
        : stream_(std::move(socket)), server_(server), peer_(std::move(peer)), reader_(server.router, server.limits) {
        waitUntil_ = Clock::now() + server_.limits.headTimeout;  // a new connection says something soon
    }
    // Takes the raw pointer out of closers before the object is gone, then gives back the place
    // admit() counted.
    ~Connection() {
        {
            std::lock_guard lock(server_.closersMutex);
            server_.closers.erase(this);
        }
        server_.release(peer_);
    }

    // Kept out of the constructor because shared_from_this() works only once a shared pointer owns
    // the object. The closer holds a plain pointer, since a shared one would keep the connection
    // alive for good.
    void start() {
        {
            std::lock_guard lock(server_.closersMutex);
            server_.closers[this] = [this] {
                beast::error_code ec;
                stream_.socket().close(ec);
            };
        }
        step();
    }

private:
    void step() {
        switch (reader_.feed(buffer_)) {
            case RequestReader::Step::NeedMore:
                if (reader_.wantsContinue()) return sendContinue();
                return read();
            case RequestReader::Step::Ready:
                return dispatch();
            case RequestReader::Step::Refused:
                keepAlive_ = false;
                logRefusal(reader_.refusal());
                return send(reader_.refusal());
        }
    }

    // Three clocks follow one another: waiting for a first byte, finishing the head, finishing the
    // body. The head and body clocks are fixed when first needed and not moved by later bytes:
    // with a head timeout of 10 s, a head begun at second 0 is due at second 10 however many
    // pieces it comes in.
    Clock::time_point deadline() {
        if (buffer_.size() == 0 && !begun_) return waitUntil_;
        if (!begun_) {
            begun_ = true;
            started_ = Clock::now();
            headUntil_ = started_ + server_.limits.headTimeout;
        }
        if (!reader_.headDone()) return headUntil_;
        if (!bodyTimed_) {
            bodyTimed_ = true;
            bodyUntil_ = Clock::now() + server_.limits.bodyTimeout;
        }
        return bodyUntil_;
    }

    void read() {
        stream_.expires_at(deadline());
        stream_.async_read_some(buffer_.prepare(16 * 1024),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return self->close();
                                    self->buffer_.commit(n);
                                    // Called for its side effect: it stamps the arrival of the
                                    // first bytes before step() can consume them.
                                    self->deadline();
                                    self->step();
                                });
    }

    void sendContinue() {
        // Static because the bytes must stay valid until the asynchronous write has ended.
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        stream_.expires_after(server_.limits.writeTimeout);
        asio::async_write(stream_, asio::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            self->read();
        });
    }

    void dispatch() {
        // Shared because the task is stored in a std::function, which must be copyable. take()
        // comes first: it sets the keep-alive answer read on the next line.
        auto request = std::make_shared<Request>(reader_.take(peer_));
        keepAlive_ = reader_.keepAlive();
        // A pipelined request that was already whole in the buffer never started its clock, so its
        // time counts from now.
        const auto began = begun_ ? started_ : Clock::now();
        RequestPool& pool = server_.router.cost(*request) == Cost::Password ? server_.passwordPool : server_.pool;
        const bool taken = pool.post([self = shared_from_this(), request, began] {
            auto response = std::make_shared<Response>();
            self->server_.router.answer(*request, *response);
            if (request->method == "HEAD") response->body.clear();
            if (self->server_.log)
                self->server_.log(*request, *response,
                                  std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began));
            // The pool thread does not touch the stream; sending goes back to the connection's
            // strand. No read or write is pending while the route runs.
            asio::post(self->stream_.get_executor(), [self, response] { self->send(*response); });
        });
        if (taken) return;
        // Answered straight from the socket thread. The request was read whole, so the connection
        // can stay open if the client asked for that.
        Response refusal = busy();
        if (server_.log) server_.log(*request, refusal, std::chrono::milliseconds(0));
        send(refusal);
    }

    // A refused request was never turned into a Request, so "-" stands in for its method and path;
    // the address is the socket's, not a forwarded one.
    void logRefusal(const Response& refusal) {
        if (!server_.log) return;
        Request request;
        request.method = "-";
        request.path = "-";
        request.remote_addr = peer_;
        server_.log(request, refusal, std::chrono::milliseconds(0));
    }

    void send(const Response& response) {
        if (!response.file.empty()) {
            auto message = std::make_shared<http::response<http::file_body>>();
            beast::error_code ec;
            // The file is opened only now, so one that has gone missing becomes a 404. That
            // refusal names no file, so send calls itself at most once.
            message->body().open(response.file.c_str(), beast::file_mode::scan, ec);
            if (!ec) {
                fillHead(*message, response, keepAlive_);
                message->prepare_payload();
                return write(message);
            }
            return send(refusalOf(404, "NotFound", "There is nothing at this address."));
        }
        auto message = std::make_shared<http::response<http::string_body>>();
        fillHead(*message, response, keepAlive_);
        // Copied, because the write goes on after send() returns and the caller's response may be
        // gone by then.
        message->body() = response.body;
        message->prepare_payload();
        write(message);
    }

    template <class Body>
    void write(std::shared_ptr<http::response<Body>> message) {
        // The serializer refers to the message without owning it, so both pointers are carried
        // through the handlers until the last piece is out.
        auto serializer = std::make_shared<http::response_serializer<Body>>(*message);
        // Caps one write at 64 KiB, so a body of 1 MiB takes at least 16 pieces, each with a fresh
        // deadline.
        serializer->limit(64 * 1024);
        writeSome(message, serializer);
    }

    // Each piece written moves the deadline on: a slow phone gets the whole file, a stalled one is let go.
    template <class Body>
    void writeSome(std::shared_ptr<http::response<Body>> message,
                   std::shared_ptr<http::response_serializer<Body>> serializer) {
        stream_.expires_after(server_.limits.writeTimeout);
        http::async_write_some(stream_, *serializer,
                               [self = shared_from_this(), message, serializer](beast::error_code ec, std::size_t) {
                                   if (ec) return self->close();
                                   if (!serializer->is_done()) return self->writeSome(message, serializer);
                                   self->answered();
                               });
    }

    // Clears the state of the finished request before step() looks at the buffer again. The wait
    // for the next request is bounded by idleTimeout instead of headTimeout.
    void answered() {
        if (!keepAlive_ || server_.stopped) return close();
        reader_.reset();
        begun_ = bodyTimed_ = false;
        waitUntil_ = Clock::now() + server_.limits.idleTimeout;
        step();  // a pipelined request may be here already
    }

    // No new operation is started after this, so the connection is destroyed once the handler that
    // called it finishes.
    void close() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.close();
    }

    beast::tcp_stream stream_;
    HttpServer::Impl& server_;
    std::string peer_;
    // 98304 bytes. An unfinished head may fill maxHeaderBytes and a read then asks for 16384 more,
    // so maxHeaderBytes has to stay at or below 81920, or prepare() could throw.
    beast::flat_buffer buffer_{64 * 1024 + 32 * 1024};
    RequestReader reader_;
    bool keepAlive_ = false, begun_ = false, bodyTimed_ = false;
    Clock::time_point waitUntil_, headUntil_, bodyUntil_, started_;
};

// Past the connection caps: told so at once, then let go.
void turnAway(tcp::socket socket) {
    // Owned by the write's handler alone. This connection was never admitted, so nothing is
    // released for it.
    auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
    // Built once from busy() and reused; being static, it also outlives the write. The head is
    // written by hand, including the Content-Length that prepare_payload gives elsewhere.
    static const std::string kBusy = [] {
        const Response refusal = busy();
        std::string text = "HTTP/1.1 503 " + statusText(503) + "\r\n";
        for (const auto& [name, value] : refusal.headers) text += name + ": " + value + "\r\n";
        return text + "Content-Length: " + std::to_string(refusal.body.size()) + "\r\nConnection: close\r\n\r\n" +
               refusal.body;
    }();
    stream->expires_after(std::chrono::seconds(2));
    asio::async_write(*stream, asio::buffer(kBusy), [stream](beast::error_code, std::size_t) {
        beast::error_code ec;
        stream->socket().shutdown(tcp::socket::shutdown_send, ec);
        stream->close();
    });
}

}  // namespace

// Takes one connection and then calls itself for the next, after a failed accept too; the chain
// ends when stopped is set. Each socket gets its own strand, which keeps one connection's handlers
// from running at the same time on both threads.
void HttpServer::Impl::accept() {
    acceptor->async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (stopped) return;
        if (!ec) {
            // Sends small answers at once instead of holding them back to be joined with later
            // data.
            socket.set_option(tcp::no_delay(true), ec);
            beast::error_code peerError;
            const auto endpoint = socket.remote_endpoint(peerError);
            const std::string peer = peerError ? std::string("-") : endpoint.address().to_string();
            // admit() is skipped when the peer's address cannot be read, so "-" is never counted.
            // After it succeeds, the Connection's destructor is what gives the place back.
            if (!peerError && admit(peer))
                std::make_shared<Connection>(std::move(socket), *this, peer)->start();
            else
                turnAway(std::move(socket));
        }
        accept();
    });
}

HttpServer::HttpServer(const Router& router, HttpLimits limits, int requestThreads, PasswordRoom password,
                       RequestLogger log)
    : impl_(std::make_unique<Impl>(router, std::move(limits), requestThreads, std::move(password), std::move(log))) {}

HttpServer::~HttpServer() { stop(); }

// On failure it returns false with the reason in error, before any thread has started.
bool HttpServer::listen(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    auto address = asio::ip::make_address(host, ec);
    if (ec) {  // a host name: its first address
        tcp::resolver resolver(impl_->io);
        const auto found = resolver.resolve(host, "", ec);
        if (ec || found.empty()) {
            error = "cannot listen on " + host + ": no such address";
            return false;
        }
        address = found.begin()->endpoint().address();
    }
    auto& acceptor = impl_->acceptor.emplace(impl_->io);
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    acceptor.open(endpoint.protocol(), ec);
    // Only a restarted server may take the port over its old connections; a port that
    // another program listens on is refused, never shared.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (ec) {
        error = "cannot listen on " + host + ":" + std::to_string(port) +
                (ec == asio::error::address_in_use ? ": the port is already in use" : ": " + ec.message());
        return false;
    }
    acceptor.listen(512, ec);
    if (ec) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        return false;
    }
    // Read back from the socket because port 0 lets the system choose one.
    impl_->boundPort = acceptor.local_endpoint().port();
    // Queued before the threads start: io.run() returns at once when there is nothing to do.
    impl_->accept();
    for (int i = 0; i < 2; ++i) impl_->ioThreads.emplace_back([this] { impl_->io.run(); });
    return true;
}

int HttpServer::port() const { return impl_->boundPort; }

// The first call does the work and later ones return, the destructor's included. The pools go
// first, so a running route finishes while the io context is still there to post to, though its
// answer may no longer be written. It joins the pool and socket threads and must not be called
// from one of them.
void HttpServer::stop() {
    if (!impl_ || impl_->stopped.exchange(true)) return;
    impl_->pool.stop();
    impl_->passwordPool.stop();
    impl_->io.stop();
    for (auto& thread : impl_->ioThreads)
        if (thread.joinable()) thread.join();
    impl_->ioThreads.clear();
    // Nothing runs on the sockets now: the port and every connection are let go at once.
    beast::error_code ec;
    if (impl_->acceptor) impl_->acceptor->close(ec);
    // Closing a socket only queues its handlers. With io stopped they do not run, so no Connection
    // destructor asks for this mutex while it is held.
    std::lock_guard lock(impl_->closersMutex);
    for (auto& [connection, close] : impl_->closers) close();
}

// ------------------------------------------------------------------ bytes in, bytes out

std::string answerBytes(const Router& router, const HttpLimits& limits, const std::string& bytes,
                        const std::string& peer, const RequestLogger& log) {
    // Runs on the calling thread, with no pools, timeouts or connection counts. Several requests
    // in bytes are answered one after another into out.
    RequestReader reader(router, limits);
    beast::flat_buffer buffer;
    auto room = buffer.prepare(bytes.size());
    asio::buffer_copy(room, asio::buffer(bytes));
    buffer.commit(bytes.size());
    std::string out;
    auto emit = [&out](const Response& response, bool keepAlive) {
        http::response<http::string_body> message;
        fillHead(message, response, keepAlive);
        message.body() = response.body;
        message.prepare_payload();
        std::ostringstream text;
        text << message;
        out += text.str();
    };
    while (true) {
        const auto step = reader.feed(buffer);
        // There are no more bytes to come, so an unfinished request ends the loop without an
        // answer; earlier answers stay in out.
        if (step == RequestReader::Step::NeedMore) {
            if (reader.wantsContinue()) out += "HTTP/1.1 100 Continue\r\n\r\n";
            break;
        }
        if (step == RequestReader::Step::Refused) {
            emit(reader.refusal(), false);
            break;
        }
        Request request = reader.take(peer);
        Response response;
        router.answer(request, response);
        if (log) log(request, response, std::chrono::milliseconds(0));
        emit(response, reader.keepAlive());
        if (!reader.keepAlive()) break;
        // The rest of the buffer is read as the next request: two pipelined keep-alive requests
        // give two answers in order.
        reader.reset();
    }
    return out;
}

}  // namespace ksrv
