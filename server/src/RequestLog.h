#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "Router.h"
#include "Service.h"

namespace ksrv {

// One line per request: time, client address, method, path (never the query), status,
// milliseconds. Control characters and anything outside printable ASCII are written as
// \xNN, so no path can start a line of its own.
std::string requestLogLine(const Service& service, const Request& request, const Response& response,
                           std::chrono::milliseconds took);

// A time in milliseconds since 1970 as UTC text, e.g. 2026-03-07T18:05:09.042Z.
std::string utcTime(std::int64_t ms);

}  // namespace ksrv
