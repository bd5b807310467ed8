/*
 * Runs each download on its own thread and reports through a shared result. start() returns
 * without waiting; the worker calls fetch(), which drives libcurl with two callbacks, one
 * collecting the body and one watching the stop flag, and then settles the result exactly once.
 * Workers read the object's stop flag, so the destructor must join them before the members go.
 */
#include "platform/net/TextDownload.h"
#include <curl/curl.h>
#include "platform/core/Log.h"

namespace kv {

namespace {
struct Transfer {
    std::string body;
    bool tooLong = false;
    const std::atomic<bool>* stopping = nullptr;
};

// libcurl calls this for each piece of the body. Returning anything but n makes it abort with a
// write error, so tooLong records the real cause for fetch() to report. With 65,000 bytes held, a
// piece of 536 still fits and one of 537 does not.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > CurlTextDownload::kMaxBytes) {
        t.tooLong = true;
        return 0;  // ends the transfer
    }
    t.body.append(data, n);
    return n;
}

// A nonzero return aborts the transfer; this is how the destructor's stop reaches a running
// download.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void fetch(const std::string& url, TextDownloadResult& result, const std::atomic<bool>& stopping) {
    CURL* curl = curl_easy_init();
    if (!curl) return result.fail("could not start a download");
    Transfer t;
    t.stopping = &stopping;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarms
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CurlTextDownload::kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, CurlTextDownload::kTotalSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK) return result.succeed(std::move(t.body));
    // Tested before the general error, which would only speak of a failed write.
    if (t.tooLong) return result.fail("the answer is longer than " + std::to_string(CurlTextDownload::kMaxBytes) + " bytes");
    result.fail(message[0] ? message : curl_easy_strerror(rc));
}
}  // namespace

CurlTextDownload::CurlTextDownload() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlTextDownload::~CurlTextDownload() {
    stopping_ = true;
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
    curl_global_cleanup();
}

std::shared_ptr<const TextDownloadResult> CurlTextDownload::start(const std::string& url) {
    Trace::get().emit("download", {{"url", url}});
    auto r = std::make_shared<TextDownloadResult>();
    std::lock_guard lock(mutex_);
    // r is captured by value, so the worker can still settle the result after the caller has
    // dropped it.
    workers_.emplace_back([this, url, r] { fetch(url, *r, stopping_); });
    return r;
}

}  // namespace kv
