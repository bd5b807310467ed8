#pragma once
// The one-shot listener a desktop sign-in waits on: the browser is sent back
// to http://127.0.0.1:PORT/PATH?code=...&state=... once the player has signed
// in on the social server's page. It listens on the loopback address only, on
// a fixed port, the next ones when it is taken, or at last one of the system's
// choosing (the app registers the exact address it listens on), answers the
// browser with a short page and stops. A request with another state (a stale tab, another program) is
// answered 400 and waiting goes on.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kv {

class LoopbackRedirect {
public:
    static constexpr int kWaitSeconds = 300;  // how long the player may take in the browser
    static constexpr int kFirstPort = 47821, kPortsTried = 4;  // 47821 to 47824, then any
    using Query = std::map<std::string, std::string>;

    // Listening at once; null and a reason when no port can be had.
    static std::unique_ptr<LoopbackRedirect> open(const std::string& path, const std::string& state,
                                                  std::string& error);
    ~LoopbackRedirect();  // stops waiting
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    // Where the social server sends the browser back to.
    std::string redirectUri() const;
    // Called once, on the listener's thread: the query of the redirect with the right
    // state, or an empty query when waiting ended without one (time out, stop).
    void onArrival(std::function<void(const Query&)> arrived);

    // Percent-decoding of a query component ('+' is a space).
    static std::string decode(const std::string& text);
    static Query parseQuery(const std::string& query);

private:
    LoopbackRedirect() = default;
    void serve();
    bool answer(int connection);  // true when the redirect has come

    int listener_ = -1;
    int port_ = 0;
    std::string path_, state_;
    std::function<void(const Query&)> arrived_;
    Query query_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace kv
