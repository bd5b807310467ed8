#pragma once
#include "Router.h"

#include "Service.h"

namespace ksrv {

// The player's own key-value data and statistics.
void addPlayerDataRoutes(Router& server, Service& service);

}  // namespace ksrv
