#pragma once
#include <httplib.h>

#include "Service.h"

namespace ksrv {

// The player's own key-value data and statistics.
void addPlayerDataRoutes(httplib::Server& server, Service& service);

}  // namespace ksrv
