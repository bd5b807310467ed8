#pragma once
#include <httplib.h>

#include "Service.h"

namespace ksrv {

// GET /healthz: whether the server and its database answer.
void addHealthRoute(httplib::Server& server, Service& service);

}  // namespace ksrv
