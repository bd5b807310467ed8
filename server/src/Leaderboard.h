#pragma once
#include <httplib.h>

#include "Service.h"

namespace ksrv {

// The top of a statistic's leaderboard and the window around the caller.
void addLeaderboardRoutes(httplib::Server& server, Service& service);

}  // namespace ksrv
