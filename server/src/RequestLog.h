#pragma once
#include <httplib.h>

#include "Service.h"

namespace ksrv {

// One line per request: time, client address, method, path (never the query), status, milliseconds.
void addRequestLog(httplib::Server& server, Service& service);

// A time in milliseconds since 1970 as UTC text, e.g. 2026-03-07T18:05:09.042Z.
std::string utcTime(std::int64_t ms);

}  // namespace ksrv
