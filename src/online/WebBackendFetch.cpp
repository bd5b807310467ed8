// The browser's transport: its fetch, to the address the page came from. Requests
// run side by side, as the browser sends them; each answer reaches the main thread
// through the runtime's queue, as on the desktop.
#include <emscripten/fetch.h>
#include <cstring>
#include "online/HttpBackendClient.h"

namespace {

struct InFlight {
    HttpBackendClient* client;
    std::shared_ptr<bool> alive;
    std::function<void(HttpBackendClient*, emscripten_fetch_t*)> finish;
    std::string authorisation;
    std::string body;
};

void finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<InFlight> flight(static_cast<InFlight*>(fetch->userData));
    if (*flight->alive) flight->finish(flight->client, fetch);
    emscripten_fetch_close(fetch);
}

}  // namespace

void HttpBackendClient::startTransport() {}

void HttpBackendClient::stopTransport() { *alive_ = false; }

bool HttpBackendClient::waitForAnswers() { return finished_ >= sent_; }

void HttpBackendClient::transmit(Job job) {
    ++sent_;
    auto flight = std::make_unique<InFlight>();
    flight->client = this;
    flight->alive = alive_;
    flight->body = job.body;
    if (!job.ticket.empty()) flight->authorisation = "Bearer " + job.ticket;
    const std::string url = job.url;
    flight->finish = [job = std::move(job)](HttpBackendClient* client, emscripten_fetch_t* fetch) mutable {
        Reply reply;
        // Status 0: no answer at all (no connection, a timeout, a refused address).
        if (fetch->status != 0) {
            reply.answered = true;
            reply.status = fetch->status;
            if (fetch->numBytes <= static_cast<std::uint64_t>(kMaxReplyBytes) && fetch->data)
                reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        client->deliver(job, reply);
        ++client->finished_;
    };

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kRequestTimeoutMs;
    const char* withTicket[] = {"Content-Type", "application/json", "Accept", "application/json",
                                "Authorization", flight->authorisation.c_str(), nullptr};
    if (flight->authorisation.empty()) withTicket[4] = nullptr;
    attr.requestHeaders = withTicket;
    attr.requestData = flight->body.data();
    attr.requestDataSize = flight->body.size();
    attr.onsuccess = finished;
    attr.onerror = finished;
    attr.userData = flight.release();
    emscripten_fetch(&attr, url.c_str());
}
