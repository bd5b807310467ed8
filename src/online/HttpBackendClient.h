#pragma once
// The game backend over HTTP: JSON requests under /v1/titles/{title}/, sent one
// after the other by a worker thread of their own (libcurl; in the browser, its
// fetch); every answer is handed back to the main thread
// (Runtime::postToMainThread) as the request's success or failure handler. The
// session ticket of the last sign-in is the signed-in state.
//
// The runtime that was current when a request was sent must outlive the client:
// the destructor drops what is still queued and waits for the request in flight.
#include <atomic>
#include <chrono>
#include <memory>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <thread>
#include "online/BackendClient.h"

namespace kv { class Runtime; }

class HttpBackendClient : public BackendClient {
public:
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kRequestTimeoutMs = 15000;  // the whole request, connection included
    static constexpr std::size_t kMaxReplyBytes = 1 << 20;
    static constexpr const char* kUnreachable = "Can't reach the game server. Check your connection and try again.";

    // baseUrl: http://host:port (or https://...), without a trailing path.
    HttpBackendClient(std::string baseUrl, std::string titleId);
    ~HttpBackendClient() override;
    HttpBackendClient(const HttpBackendClient&) = delete;
    HttpBackendClient& operator=(const HttpBackendClient&) = delete;

    // The message shown for a reply that is not the backend's own error.
    static std::string unreadableReply(long status);

    // Blocks until every request sent so far has been answered and its handler
    // posted, each allowed its own request timeout. False when one was still open.
    bool waitForAnswers();

    const std::string& baseUrl() const { return baseUrl_; }

    bool isSignedIn() const override { return !ticket_->empty(); }
    void registerWithEmail(const std::string& email, const std::string& password, LoggedIn ok, Failure fail) override;
    void loginWithEmail(const std::string& email, const std::string& password, bool wantProfile, LoggedIn ok,
                        Failure fail) override;
    void loginWithDeviceToken(const std::string& email, const std::string& deviceToken, bool wantProfile, LoggedIn ok,
                              Failure fail) override;
    void sendRecoveryEmail(const std::string& email, const std::string& titleId, Done ok, Failure fail) override;
    void updateUserData(const UserData& data, Done ok, Failure fail) override;
    void getUserData(std::function<void(const UserData&)> ok, Failure fail) override;
    void updateStatistic(const std::string& name, int value, Done ok, Failure fail) override;
    void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                        std::function<void(const Entries&)> ok, Failure fail) override;
    void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults, std::function<void(const Entries&)> ok,
                                    Failure fail) override;
    void updateDisplayName(const std::string& name, std::function<void(const std::string&)> ok, Failure fail) override;
    void deletePlayer(Done ok, Failure fail) override;

private:
    // Runs on the main thread with the answer's JSON object; false when the
    // object lacks what the request needs (then the failure handler runs).
    using Answer = std::function<bool(const nlohmann::json&)>;
    struct Job {
        std::string url;
        std::string body;
        std::string ticket;  // empty: sent without authorisation
        kv::Runtime* runtime = nullptr;
        Answer ok;
        Failure fail;
    };
    struct Reply {
        bool answered = false;  // false: no answer at all
        long status = 0;
        std::string body;
    };

    void send(const std::string& route, const nlohmann::json& body, bool authorised, Answer ok, Failure fail);
    void signIn(const std::string& route, const nlohmann::json& body, LoggedIn ok, Failure fail);
    void deliver(Job& job, const Reply& reply);
    // The transport (HttpBackendCurl.cpp on the desktop, WebBackendFetch.cpp in the browser).
    void startTransport();
    void stopTransport();
    void transmit(Job job);
    Reply perform(void* curl, const Job& job);
    void work();

    std::string baseUrl_;
    std::string titlePath_;  // /v1/titles/{escaped title}
    // Read and written on the main thread only; shared with the answers still on their way.
    std::shared_ptr<std::string> ticket_ = std::make_shared<std::string>();

    std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a job or the end
    std::condition_variable answered_;  // waitForAnswers
    std::deque<Job> queue_;
    std::uint64_t sent_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};  // ends the request in flight
    // In the browser: cleared when the client goes, so answers still on their way are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread worker_;
};
