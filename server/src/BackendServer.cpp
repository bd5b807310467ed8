/*
 * Brings up one server in a fixed order: crypto, database, schema, token key, routes, then
 * listening, so the routes and database are in place before the first connection. A step that
 * fails ends the start with a null result. Requests then pass from the HTTP server through the
 * router to handlers that share one Service.
 */
#include "BackendServer.h"

#include "Crypto.h"
#include "WebBuild.h"
#include "HttpServer.h"
#include "RequestLog.h"
#include "Routes.h"
#include "Schema.h"
#include "Service.h"

namespace ksrv {

// Members are destroyed in reverse order, so http goes first, while the router and service it was
// given still exist. Keep that order when adding fields.
struct BackendServer::State {
    Service service;
    Router router;
    std::unique_ptr<HttpServer> http;
};

namespace {

// The key of the token hashes, made once per database and shared by every server on it.
std::string loadTokenKey(Database& db) {
    std::string key;
    db.transaction([&](Transaction& tx) {
        // The first server to insert sets the key; a later one's random key is dropped by the
        // conflict clause, and the select below returns the stored one. With differing keys,
        // servers could not match each other's token hashes.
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

    installRoutes(state->router, service);
    if (!settings.webRoot.empty() && !addWebBuild(state->router, settings.webRoot, error)) return nullptr;

    HttpLimits limits;
    limits.trustedProxy = settings.trustedProxy;
    limits.maxConnections = settings.maxConnections;
    limits.maxConnectionsPerAddress = settings.maxConnectionsPerAddress;
    limits.headTimeout = std::chrono::milliseconds(settings.headTimeoutMs);
    limits.idleTimeout = std::chrono::milliseconds(settings.idleTimeoutMs);
    limits.writeTimeout = std::chrono::milliseconds(settings.writeTimeoutMs);
    // The password routes have request threads of their own, one for each check the
    // password threads run or queue; the other routes never wait behind them.
    state->http = std::make_unique<HttpServer>(
        state->router, limits, threads, passwordThreads() + passwordQueue(),
        [&service](const Request& request, const Response& response, std::chrono::milliseconds took) {
            if (service.settings.logRequests) service.log(requestLogLine(service, request, response, took));
        });
    if (!state->http->listen(settings.host, settings.port, error)) return nullptr;
    // With settings.port 0 the system picks the port, so it is known only after listen succeeds;
    // port() and baseUrl() read it from here.
    service.boundPort = state->http->port();
    std::unique_ptr<BackendServer> server(new BackendServer());
    // Only the pointer moves: State keeps its heap address, so the service reference captured by
    // the log callback stays valid.
    server->state_ = std::move(state);
    return server;
}

int BackendServer::port() const { return state_->service.boundPort; }

std::string BackendServer::baseUrl() const {
    return "http://" + state_->service.settings.host + ":" + std::to_string(port());
}

void BackendServer::stop() {
    if (state_ && state_->http) state_->http->stop();
}

BackendServer::~BackendServer() { stop(); }

}  // namespace ksrv
