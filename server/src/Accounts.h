#pragma once
#include <httplib.h>

#include "Database.h"
#include "Service.h"

namespace ksrv {

// Register, log in, choose a display name, delete the account.
void addAccountRoutes(httplib::Server& server, Service& service);

// A right password for the e-mail (a log-in, a new one from a recovery link): its failed
// log-ins stop counting against it, but still count against the addresses they came from.
void forgiveFailedLogIns(Transaction& tx, const Service& service, const std::string& email);

// Ends every session and device token of a player (a new password, a deleted account).
void endSignIns(Transaction& tx, const std::string& playerId);

}  // namespace ksrv
