#pragma once
#include <httplib.h>

#include "Database.h"
#include "Service.h"

namespace ksrv {

// Register, log in, choose a display name, delete the account.
void addAccountRoutes(httplib::Server& server, Service& service);

// Ends every session and device token of a player (a new password, a deleted account).
void endSignIns(Transaction& tx, const std::string& playerId);

}  // namespace ksrv
