/*
 * Prepares the folders and settings for an embedded server and holds it for the life of the
 * object.
 */
#include "app/LocalBackend.h"
#include <filesystem>
#include "BackendServer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kServerThreads = 2;  // one player on this machine
}  // namespace

LocalBackend::LocalBackend(std::unique_ptr<ksrv::BackendServer> server) : server_(std::move(server)) {}
LocalBackend::~LocalBackend() = default;

std::unique_ptr<LocalBackend> LocalBackend::start(const std::string& dataDir, const std::string& titleId,
                                                  std::string& error) {
    ksrv::ServerSettings settings;
    settings.host = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the address is known only from baseUrl() after
    // the start.
    settings.port = 0;
    settings.database = (fs::path(dataDir) / kDatabaseFileName).string();
    settings.outboxDir = (fs::path(dataDir) / kOutboxFolder).string();
    settings.titleId = titleId;
    settings.threads = kServerThreads;
    settings.logRequests = false;  // the game's output stays the game's
    std::error_code ec;
    // Also creates the data folder as the outbox's parent, so the database's folder exists before
    // the server starts. A folder already there is no error.
    fs::create_directories(settings.outboxDir, ec);
    if (ec) {
        error = "cannot make " + settings.outboxDir + ": " + ec.message();
        return nullptr;
    }
    auto server = ksrv::BackendServer::start(settings, error);
    if (!server) return nullptr;
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<LocalBackend>(new LocalBackend(std::move(server)));
}

std::string LocalBackend::baseUrl() const { return server_->baseUrl(); }
