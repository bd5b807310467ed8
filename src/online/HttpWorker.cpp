/*
 * Runs HTTP requests one at a time on a single thread and posts each reply to the main thread of
 * the runtime given with it. send() queues a job and wakes work(), which performs it with a
 * libcurl handle kept for the worker's whole life, posts the handler and then counts the job as
 * finished. The mutex guards the queue, the two counters and the stop flag; the abort flag is
 * atomic because libcurl's progress callback reads it in the middle of a transfer.
 */
#include "online/HttpWorker.h"
#include <curl/curl.h>
#include "platform/core/Runtime.h"

namespace {

std::once_flag g_curlInit;

struct Transfer {
    std::string body;
    // Copied from the worker's setting for each request, because the libcurl callback sees only
    // this struct.
    std::size_t limit = 0;
    bool tooLong = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // With a limit of 100 and 90 bytes held, a piece of 10 is kept and a piece of 11 ends the
    // transfer.
    if (t->body.size() + n > t->limit) {
        t->tooLong = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

HttpWorker::HttpWorker(long connectTimeoutMs, long requestTimeoutMs, std::size_t maxReplyBytes)
    : connectTimeoutMs_(connectTimeoutMs), requestTimeoutMs_(requestTimeoutMs), maxReplyBytes_(maxReplyBytes) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started in the constructor's body, when the limits, the mutex and the queue that work() uses
    // already exist.
    worker_ = std::thread([this] { work(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    // Cuts the running transfer short so that the join need not wait for its timeout, and keeps
    // work() from posting its reply.
    abort_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HttpWorker::send(Request request, kv::Runtime& runtime, std::function<void(const Reply&)> answered) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(request), &runtime, std::move(answered)});
        ++sent_;
    }
    wake_.notify_one();
}

bool HttpWorker::waitForAnswers() {
    std::unique_lock lock(mutex_);
    // Fixes the goal at what has been sent so far. The time limit, one second over a request's
    // own, starts anew whenever a job finishes.
    const std::uint64_t target = sent_;
    while (finished_ < target) {
        const std::uint64_t before = finished_;
        if (!answered_.wait_for(lock, std::chrono::milliseconds(requestTimeoutMs_ + 1000),
                                [&] { return finished_ != before; }))
            return false;
    }
    return true;
}

void HttpWorker::work() {
    CURL* curl = curl_easy_init();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Reply reply = curl ? perform(curl, job.request) : Reply{};
        // A job without a handler is still performed and counted, but nothing is posted for it.
        if (!abort_ && job.answered)
            job.runtime->postToMainThread([reply = std::move(reply), answered = std::move(job.answered)] { answered(reply); });
        {
            std::lock_guard lock(mutex_);
            ++finished_;
        }
        answered_.notify_all();
    }
    if (curl) curl_easy_cleanup(curl);
}

HttpWorker::Reply HttpWorker::perform(void* handle, const Request& request) {
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_reset(curl);  // keeps the open connection for the next request
    Transfer transfer;
    transfer.limit = maxReplyBytes_;
    curl_slist* headers = nullptr;
    // Overrides libcurl's own Expect header, so a larger body is sent without waiting for the
    // server's go-ahead.
    headers = curl_slist_append(headers, "Expect:");
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without these options libcurl sends a GET, and `request.body` is ignored. The body is not
    // copied, so `request` has to last until the transfer ends.
    if (request.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "korvalis");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs_);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, requestTimeoutMs_);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);

    Reply reply;
    // A reply cut off for its length still reports its status, with `tooLong` set and the body
    // left empty; other transfer errors leave `answered` false.
    if (rc == CURLE_OK || (status > 0 && transfer.tooLong)) {
        reply.answered = true;
        reply.status = status;
        reply.tooLong = transfer.tooLong;
        if (!transfer.tooLong) reply.body = std::move(transfer.body);
    }
    return reply;
}
