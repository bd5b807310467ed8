#pragma once
#include "Router.h"

#include "Service.h"

namespace ksrv {

// The top of a statistic's leaderboard and the window around the caller.
void addLeaderboardRoutes(Router& server, Service& service);

}  // namespace ksrv
