#pragma once
// The game's own backend server, run inside the game on this machine when no
// --backend address is given: the same service, on a database file and a mail
// outbox in the game's data folder, on a free port of 127.0.0.1. It stops with
// the object.
#include <memory>
#include <string>

namespace ksrv { class BackendServer; }

class LocalBackend {
public:
    static constexpr const char* kDatabaseFileName = "backend.sqlite";
    static constexpr const char* kOutboxFolder = "outbox";

    // Null and a one-line reason when the server cannot start.
    static std::unique_ptr<LocalBackend> start(const std::string& dataDir, const std::string& titleId,
                                               std::string& error);
    ~LocalBackend();
    std::string baseUrl() const;

private:
    explicit LocalBackend(std::unique_ptr<ksrv::BackendServer> server);
    std::unique_ptr<ksrv::BackendServer> server_;
};
