/*
 * Builds the one-line log entry for a finished request from its time, escaped client fields,
 * status and duration.
 */
#include "RequestLog.h"

#include <ctime>

namespace ksrv {
namespace {

std::string escaped(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, so bytes from 0x80 up give valid indexes into hex. The backslash is
    // escaped too: a newline becomes \x0a, while a typed \x0a becomes \x5cx0a.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '\\') out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

// Seconds and milliseconds come from the same value: 1500 gives 1970-01-01T00:00:01.500Z.
std::string utcTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

std::string requestLogLine(const Service& service, const Request& request, const Response& response,
                           std::chrono::milliseconds took) {
    // request.path holds the path alone; the query (a reset link's token) never reaches the log.
    return utcTime(service.nowMs()) + " " + escaped(request.remote_addr) + " " + escaped(request.method) + " " +
           escaped(request.path) + " " + std::to_string(response.status) + " " + std::to_string(took.count()) + "ms";
}

}  // namespace ksrv
