// The desktop's transport: libcurl on a worker thread of the client's own.
#include <curl/curl.h>
#include "online/HttpBackendClient.h"

namespace {

// libcurl's global set-up belongs to the process, not to one client, so further clients made later
// pass over it.
std::once_flag g_curlInit;

struct Transfer {
    std::string body;
    bool tooLong = false;
};

// libcurl calls this for each piece of the body. A reply of exactly kMaxReplyBytes still fits; the
// piece that would pass it is refused whole, and `tooLong` lets perform() tell this from a broken
// connection.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > HttpBackendClient::kMaxReplyBytes) {
        t->tooLong = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

// libcurl polls this during a transfer; a nonzero result makes it give up.
int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void HttpBackendClient::startTransport() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { work(); });
}

void HttpBackendClient::stopTransport() {
    {
        // The flag changes under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. Handlers of the cleared jobs are not called.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    // Set before the join; otherwise the join could last until the request in flight hits its
    // 15-second limit.
    abort_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool HttpBackendClient::waitForAnswers() {
    std::unique_lock lock(mutex_);
    // Requests sent after this point are not waited for. Each answer starts a fresh wait of 16
    // seconds, so three open requests may take up to 48. The handlers are posted by then, but not
    // necessarily run.
    const std::uint64_t target = sent_;
    while (finished_ < target) {
        const std::uint64_t before = finished_;
        if (!answered_.wait_for(lock, std::chrono::milliseconds(kRequestTimeoutMs + 1000),
                                [&] { return finished_ != before; }))
            return false;
    }
    return true;
}

void HttpBackendClient::transmit(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++sent_;
    }
    wake_.notify_one();
}

void HttpBackendClient::work() {
    // One handle serves all jobs, on this thread alone. If it cannot be made, jobs still get an
    // unanswered Reply and so reach their failure handlers.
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
        Reply reply = curl ? perform(curl, job) : Reply{};
        if (!abort_) deliver(job, reply);
        {
            std::lock_guard lock(mutex_);
            // Counted after deliver(), since waitForAnswers() promises that the handler has been
            // posted.
            ++finished_;
        }
        answered_.notify_all();
    }
    if (curl) curl_easy_cleanup(curl);
}

HttpBackendClient::Reply HttpBackendClient::perform(void* handle, const Job& job) {
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_reset(curl);  // keeps the open connection for the next request
    Transfer transfer;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Accept: application/json");
    // An empty Expect header stops libcurl from asking for "100 Continue" and waiting for it
    // before a larger body.
    headers = curl_slist_append(headers, "Expect:");
    std::string authorisation;
    if (!job.ticket.empty()) {
        authorisation = "Authorization: Bearer " + job.ticket;
        headers = curl_slist_append(headers, authorisation.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps the pointer without copying, so `job` must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "korvalis");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kRequestTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default, and abortWhenStopping would then not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);

    Reply reply;
    // An overlong reply makes the transfer fail, yet counts as answered with its status and an
    // empty body. A timeout after the headers stays unanswered.
    if (rc == CURLE_OK || (status > 0 && transfer.tooLong)) {
        reply.answered = true;
        reply.status = status;
        if (!transfer.tooLong) reply.body = std::move(transfer.body);
    }
    return reply;
}

