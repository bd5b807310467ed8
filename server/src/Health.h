#pragma once
#include "Router.h"

#include "Service.h"

namespace ksrv {

// GET /healthz: whether the server and its database answer.
void addHealthRoute(Router& server, Service& service);

}  // namespace ksrv
