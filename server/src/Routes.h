#pragma once
// Every route of the backend on one HTTP server, in the order they are matched:
// the error replies and the request log first, then the game's routes and pages.
// The listening server and the in-memory one of the fuzz target share it.
#include <cstddef>
#include <httplib.h>
#include "Service.h"

namespace ksrv {

constexpr std::size_t kMaxBodyBytes = 64 * 1024;

void installRoutes(httplib::Server& http, Service& service);

}  // namespace ksrv
