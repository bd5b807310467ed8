/*
 * Gives request handlers the time, the public address, token hashes and a log, with the settings
 * able to replace the clock and the log's target.
 */
#include "Service.h"

#include <cstdio>
#include <mutex>

#include "Crypto.h"

namespace ksrv {

std::int64_t Service::nowMs() const {
    const auto now = settings.clock ? settings.clock() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

std::string Service::baseUrl() const {
    if (!settings.publicUrl.empty()) {
        // Trailing slashes go, so callers can append a path that begins with one.
        std::string url = settings.publicUrl;
        while (!url.empty() && url.back() == '/') url.pop_back();
        return url;
    }
    return "http://" + settings.host + ":" + std::to_string(boundPort);
}

std::string Service::tokenHash(const std::string& token) const { return hashToken(tokenKey, token); }

void Service::log(const std::string& line) const {
    if (settings.logSink) {
        settings.logSink(line);
        return;
    }
    // One mutex for the process keeps lines from different threads whole.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace ksrv
