#pragma once
#include <httplib.h>

#include "Service.h"

namespace ksrv {

// One line per request: time, client address, method, path (never the query), status, milliseconds.
void addRequestLog(httplib::Server& server, Service& service);

}  // namespace ksrv
