#pragma once
// The game's backend service: start it on a database, talk HTTP to it, stop it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace ksrv {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;                 // 0: any free port
    std::string database;            // a file path (SQLite) or postgresql://...
    std::string titleId = "korvalis";
    std::string publicUrl;           // base of links in mails; empty: http://host:port
    std::string outboxDir;           // mail files go here when no SMTP relay is set
    std::string smtpUrl;             // smtp://host:port or smtps://...; empty: outbox
    std::string smtpUser, smtpPassword, mailFrom = "Korvalis <noreply@localhost>";
    int sessionHours = 24;
    int threads = 8;                 // request threads (and database connections)
    int passwordWaitMs = 1000;       // the longest a log-in or registration with a password should wait
    bool logRequests = true;
    int latestVersion = 101;         // the game's latest version number, served at /version
    std::string webRoot;             // the game's web build, served under /play; empty: none

    // The connections' limits.
    std::string trustedProxy;        // a proxy's address; its X-Forwarded-For names the client
    int maxConnections = 1024;
    int maxConnectionsPerAddress = 64;
    int headTimeoutMs = 10'000;      // a request's head must be in within this from its first byte
    int idleTimeoutMs = 60'000;      // a kept-open connection without a request is closed after this
    int writeTimeoutMs = 30'000;     // an answer that makes no progress for this long is given up

    // Limits and lifetimes.
    int deviceTokenDays = 365;
    int deviceTokensPerAccount = 10;   // a new one past this ends the oldest
    int socialTokenDays = 30;          // lifetime of a social app's access token
    int loginFailuresPerEmail = 5;     // failed log-ins per (e-mail, client address) in one window
    int loginFailuresPerAddress = 20;  // failed log-ins per client address in one window
    int loginFailuresSlowing = 50;     // failed log-ins per e-mail, from anywhere, past which
    int loginSlowSeconds = 5;          //   it takes one password attempt per this many seconds
    int loginWindowMinutes = 15;
    int recoveryMailsPerHour = 3;      // recovery mails asked for one e-mail address
    int recoveryMailsPerAddress = 10;  // recovery mails one client address asks for in an hour
    int registrationsPerAddress = 10;  // accounts one client address registers in an hour
    int appsPerAddress = 10;           // social apps one client address registers in an hour
    int recoveryLinkMinutes = 60;
    // What one player may keep.
    int dataKeysPerPlayer = 10;
    int dataBytesPerPlayer = 50'000;   // keys and values together
    int statisticsPerPlayer = 100;

    // What "now" is; empty: the system clock. Tests set it to move time on without sleeping.
    std::function<std::chrono::system_clock::time_point()> clock;
    // Where request log lines go; empty: standard output.
    std::function<void(const std::string&)> logSink;
};

class BackendServer {
public:
    // Opens (and migrates) the database and starts listening on a thread of its own.
    static std::unique_ptr<BackendServer> start(const ServerSettings& settings, std::string& error);
    int port() const;            // the port actually bound
    std::string baseUrl() const; // http://host:port
    void stop();                 // also on destruction
    ~BackendServer();

    struct State;

private:
    BackendServer() = default;
    std::unique_ptr<State> state_;
};

}  // namespace ksrv
