#include "BackendServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "Crypto.h"
#include "GamePages.h"
#include "Http.h"
#include "Routes.h"
#include "Schema.h"
#include "Service.h"

namespace ksrv {

// Connections the kernel holds for the server while every request thread is busy.
constexpr int kListenQueue = 512;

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
    // A connection for every request thread, so none waits for another's.
    const int threads = settings.threads > 0 ? settings.threads : 1;
    service.db = openDatabase(settings.database, error, threads);
    if (!service.db) return nullptr;
    try {
        service.db->migrate(schemaSteps());
        service.tokenKey = loadTokenKey(*service.db);
    } catch (const std::exception& e) {
        error = std::string("cannot prepare the database: ") + e.what();
        return nullptr;
    }

    httplib::Server& http = state->http;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // A reply goes out at once: held back, it waits for the client's delayed acknowledgement,
    // some 40 ms on every request of a kept-open connection.
    http.set_tcp_nodelay(true);
    // The HTTP library listens with a queue of 5 waiting connections, built into it: a burst of
    // players past that is dropped by the kernel and retried a second later. The listening
    // socket is caught as it is made, and its queue raised once it listens.
    int listening = -1;
    http.set_socket_options([&listening](int sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    installRoutes(http, service);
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
    if (listening >= 0) ::listen(listening, kListenQueue);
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
