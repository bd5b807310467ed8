#include "app/LocalBackend.h"

// Placeholder until the server library is in the build.
namespace ksrv { class BackendServer {}; }

LocalBackend::LocalBackend(std::unique_ptr<ksrv::BackendServer> server) : server_(std::move(server)) {}
LocalBackend::~LocalBackend() = default;

std::unique_ptr<LocalBackend> LocalBackend::start(const std::string&, const std::string&, std::string& error) {
    error = "no server in this build";
    return nullptr;
}

std::string LocalBackend::baseUrl() const { return {}; }
