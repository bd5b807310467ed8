#pragma once
// Every route of the backend on one table, in the order they are matched.
// The listening server and the fuzz target share it.
#include "Router.h"
#include "Service.h"

namespace ksrv {

void installRoutes(Router& http, Service& service);

}  // namespace ksrv
