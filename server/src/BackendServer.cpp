#include "BackendServer.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "Accounts.h"
#include "Crypto.h"
#include "GamePages.h"
#include "Health.h"
#include "Http.h"
#include "Leaderboard.h"
#include "PlayerData.h"
#include "RecoveryMail.h"
#include "RequestLog.h"
#include "ResetPage.h"
#include "Schema.h"
#include "Service.h"

namespace ksrv {

constexpr std::size_t kMaxBodyBytes = 64 * 1024;

struct BackendServer::State {
    Service service;
    httplib::Server http;
    std::thread listener;
    std::atomic<bool> listenerDone{false};
};

namespace {

// The key of the token hashes, made once per database and shared by every server on it.
std::string loadTokenKey(Database& db) {
    std::string key;
    db.transaction([&](Transaction& tx) {
        tx.execute("INSERT INTO server_secrets (name, secret) VALUES ('token-key', ?) ON CONFLICT (name) DO NOTHING",
                   {randomHex(32)});
        key = textOf(tx.query("SELECT secret FROM server_secrets WHERE name = 'token-key'")[0][0]);
    });
    return key;
}

}  // namespace

std::unique_ptr<BackendServer> BackendServer::start(const ServerSettings& settings, std::string& error) {
    if (!cryptoReady()) {
        error = "the crypto library cannot start";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    Service& service = state->service;
    service.settings = settings;
    service.db = openDatabase(settings.database, error);
    if (!service.db) return nullptr;
    try {
        service.db->migrate(schemaSteps());
        service.tokenKey = loadTokenKey(*service.db);
    } catch (const std::exception& e) {
        error = std::string("cannot prepare the database: ") + e.what();
        return nullptr;
    }

    httplib::Server& http = state->http;
    const int threads = settings.threads > 0 ? settings.threads : 1;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http.set_payload_max_length(kMaxBodyBytes);
    installErrorReplies(http);
    addRequestLog(http, service);
    addHealthRoute(http, service);
    addAccountRoutes(http, service);
    addPlayerDataRoutes(http, service);
    addLeaderboardRoutes(http, service);
    addRecoveryRoutes(http, service);
    addResetPageRoutes(http, service);
    addGamePages(http, service);
    if (!settings.webRoot.empty() && !addWebBuild(http, settings.webRoot, error)) return nullptr;

    if (settings.port == 0) {
        service.boundPort = http.bind_to_any_port(settings.host);
    } else if (http.bind_to_port(settings.host, settings.port)) {
        service.boundPort = settings.port;
    } else {
        service.boundPort = -1;
    }
    if (service.boundPort <= 0) {
        error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
        return nullptr;
    }
    std::atomic<bool>& done = state->listenerDone;
    state->listener = std::thread([&http, &done] {
        http.listen_after_bind();
        done = true;
    });
    // Stopping works only once the loop runs, so the server is handed out from then on.
    while (!http.is_running() && !done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::unique_ptr<BackendServer> server(new BackendServer());
    server->state_ = std::move(state);
    return server;
}

int BackendServer::port() const { return state_->service.boundPort; }

std::string BackendServer::baseUrl() const {
    return "http://" + state_->service.settings.host + ":" + std::to_string(port());
}

void BackendServer::stop() {
    if (!state_ || !state_->listener.joinable()) return;
    state_->http.stop();
    state_->listener.join();
}

BackendServer::~BackendServer() { stop(); }

}  // namespace ksrv
