/*
 * Sends the tests' HTTP requests through one libcurl handle and turns each outcome into a
 * GameReply. post and get both end in perform, which sets every option anew, runs the transfer and
 * blocks until it ends. An answer with any HTTP status fills status and text; a failed transfer
 * leaves status 0 and fills failure. The handle is shared by all calls without a lock, so one
 * client must not be used by two threads at once.
 */
#include "support/GameClient.h"

#include <curl/curl.h>

#include <mutex>

namespace ksrv::test {
namespace {

constexpr long kConnectTimeoutMs = 5000;
constexpr long kRequestTimeoutMs = 15000;

// libcurl may call this several times for one body, and a return value other than the size given
// would abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

GameClient::GameClient(std::string baseUrl, std::string fromAddress, std::string caFile)
    : baseUrl_(std::move(baseUrl)), fromAddress_(std::move(fromAddress)), caFile_(std::move(caFile)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
}

GameClient::~GameClient() { curl_easy_cleanup(curl_); }

GameReply GameClient::post(const std::string& path, const std::string& body, const std::string& ticket) {
    return perform(path, &body, ticket);
}

GameReply GameClient::get(const std::string& path) { return perform(path, nullptr, ""); }

GameReply GameClient::perform(const std::string& path, const std::string* body, const std::string& ticket) {
    GameReply reply;
    if (!curl_) {
        reply.failure = "no curl handle";
        return reply;
    }
    curl_easy_reset(curl_);  // keeps the open connection
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // An empty "Expect:" stops libcurl from asking for a 100-continue and waiting before it sends
    // a larger body.
    headers = curl_slist_append(headers, "Expect:");
    const std::string authorisation = "Authorization: Bearer " + ticket;
    if (!ticket.empty()) headers = curl_slist_append(headers, authorisation.c_str());
    const std::string url = baseUrl_ + path;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, caFile_.empty() ? "http" : "http,https");
    if (!caFile_.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile_.c_str());
    if (body) {
        curl_easy_setopt(curl_, CURLOPT_POST, 1L);
        // libcurl keeps only this pointer, so the body must outlive the transfer; the explicit
        // size lets it hold zero bytes.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    // "host!" makes libcurl read the value as an address, not an interface name.
    if (!fromAddress_.empty()) curl_easy_setopt(curl_, CURLOPT_INTERFACE, ("host!" + fromAddress_).c_str());
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, kRequestTimeoutMs);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply.text);
    const CURLcode rc = curl_easy_perform(curl_);
    curl_slist_free_all(headers);
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        reply.failure = curl_easy_strerror(rc);
        // Part of a body may have arrived before the failure.
        reply.text.clear();
    }
    return reply;
}

}  // namespace ksrv::test
