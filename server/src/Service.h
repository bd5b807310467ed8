#pragma once
// What every request handler shares: the settings, the database, the clock.
#include <cstdint>
#include <memory>
#include <string>

#include "BackendServer.h"
#include "Database.h"

namespace ksrv {

struct Service {
    ServerSettings settings;
    std::unique_ptr<Database> db;
    std::string tokenKey;  // keys the token hashes; kept in the database so every server agrees
    int boundPort = 0;

    std::int64_t nowMs() const;
    std::string baseUrl() const;  // where the server can be reached from outside (mail links)
    std::string tokenHash(const std::string& token) const;
    void log(const std::string& line) const;
};

constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;

}  // namespace ksrv
