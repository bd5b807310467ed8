// The browser's HttpWorker: its fetch, to the address the page came from. Requests
// run side by side, as the browser sends them; each answer reaches the main thread
// through the runtime's queue, as on the desktop.
#include <emscripten/fetch.h>
#include <cstring>
#include "online/HttpWorker.h"
#include "platform/core/Runtime.h"

namespace {

struct InFlight {
    std::shared_ptr<bool> alive;  // false once the worker is gone: the answer is dropped
    std::uint64_t* finished = nullptr;
    kv::Runtime* runtime = nullptr;
    std::size_t maxReplyBytes = 0;
    std::function<void(const HttpWorker::Reply&)> answered;
    std::string body;
    std::vector<std::string> headerText;  // name, value, name, value, ...
    std::vector<const char*> headers;     // pointers into headerText, ending with null
};

void finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<InFlight> flight(static_cast<InFlight*>(fetch->userData));
    if (*flight->alive) {
        HttpWorker::Reply reply;
        // Status 0: no answer at all (no connection, a timeout, a refused address).
        if (fetch->status != 0) {
            reply.answered = true;
            reply.status = fetch->status;
            if (fetch->numBytes > static_cast<std::uint64_t>(flight->maxReplyBytes)) reply.tooLong = true;
            else if (fetch->data) reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        ++*flight->finished;
        if (flight->answered)
            flight->runtime->postToMainThread(
                [reply = std::move(reply), answered = std::move(flight->answered)] { answered(reply); });
    }
    emscripten_fetch_close(fetch);
}

}  // namespace

HttpWorker::HttpWorker(long connectTimeoutMs, long requestTimeoutMs, std::size_t maxReplyBytes)
    : connectTimeoutMs_(connectTimeoutMs), requestTimeoutMs_(requestTimeoutMs), maxReplyBytes_(maxReplyBytes) {}

HttpWorker::~HttpWorker() { *alive_ = false; }

bool HttpWorker::waitForAnswers() { return finished_ >= sent_; }

void HttpWorker::send(Request request, kv::Runtime& runtime, std::function<void(const Reply&)> answered) {
    ++sent_;
    auto flight = std::make_unique<InFlight>();
    flight->alive = alive_;
    flight->finished = &finished_;
    flight->runtime = &runtime;
    flight->maxReplyBytes = maxReplyBytes_;
    flight->answered = std::move(answered);
    flight->body = std::move(request.body);
    for (const std::string& h : request.headers) {
        const auto colon = h.find(':');
        if (colon == std::string::npos) continue;
        std::size_t value = colon + 1;
        while (value < h.size() && h[value] == ' ') ++value;
        flight->headerText.push_back(h.substr(0, colon));
        flight->headerText.push_back(h.substr(value));
    }
    for (const std::string& t : flight->headerText) flight->headers.push_back(t.c_str());
    flight->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(requestTimeoutMs_);
    attr.requestHeaders = flight->headers.data();
    if (request.post) {
        attr.requestData = flight->body.data();
        attr.requestDataSize = flight->body.size();
    }
    attr.onsuccess = finished;
    attr.onerror = finished;
    attr.userData = flight.release();
    emscripten_fetch(&attr, request.url.c_str());
}
