#pragma once
// HTTP requests sent one after the other by a worker thread of their own
// (libcurl, http and https only; in the browser its fetch, WebHttpWorker.cpp), each answer handed back to the main thread
// of the runtime that sent it (Runtime::postToMainThread). The game's backend
// client and its social client both talk through one.
//
// That runtime must outlive the worker: the destructor drops what is still
// queued, cuts the request in flight short and delivers nothing more.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv { class Runtime; }

class HttpWorker {
public:
    struct Request {
        bool post = true;
        std::string url;
        std::string body;
        std::vector<std::string> headers;  // "Name: value"
    };
    struct Reply {
        bool answered = false;  // false: no answer at all
        bool tooLong = false;   // answered, but longer than allowed; the body is dropped
        long status = 0;
        std::string body;
    };

    HttpWorker(long connectTimeoutMs, long requestTimeoutMs, std::size_t maxReplyBytes);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void send(Request request, kv::Runtime& runtime, std::function<void(const Reply&)> answered);
    // Blocks until every request sent so far has been answered and its handler
    // posted, each allowed its own request timeout. False when one was still open.
    bool waitForAnswers();

private:
    struct Job {
        Request request;
        kv::Runtime* runtime = nullptr;
        std::function<void(const Reply&)> answered;
    };
    void work();
    Reply perform(void* curl, const Request& request);

    const long connectTimeoutMs_, requestTimeoutMs_;
    const std::size_t maxReplyBytes_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a job or the end
    std::condition_variable answered_;  // waitForAnswers
    std::deque<Job> queue_;
    std::uint64_t sent_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};  // ends the request in flight
    std::thread worker_;
    // In the browser: cleared when the worker goes, so answers still on their way are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
