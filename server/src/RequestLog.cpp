#include "RequestLog.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace ksrv {
namespace {

using Steady = std::chrono::steady_clock;
// The request a pool thread is serving began here; the library answers some refusals
// (an oversized body) before routing, and those count as 0 ms.
thread_local std::optional<Steady::time_point> requestStart;

}  // namespace

std::string utcTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

void addRequestLog(httplib::Server& server, Service& service) {
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Steady::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([&service](const httplib::Request& request, const httplib::Response& response) {
        long long ms = 0;
        if (requestStart)
            ms = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - *requestStart).count();
        requestStart.reset();
        if (!service.settings.logRequests) return;
        // request.path holds the path alone; the query (a reset link's token) never reaches the log.
        service.log(utcTime(service.nowMs()) + " " + request.remote_addr + " " + request.method + " " + request.path +
                    " " + std::to_string(response.status) + " " + std::to_string(ms) + "ms");
    });
}

}  // namespace ksrv
