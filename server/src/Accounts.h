#pragma once
#include "Router.h"

#include "Database.h"
#include "Service.h"

namespace ksrv {

// Register, log in, choose a display name, delete the account.
void addAccountRoutes(Router& server, Service& service);

// One log-in attempt with an e-mail, counted as a failure until it is accepted: refused
// (429 TooManyAttempts) past the failed log-ins allowed per e-mail or per client address,
// else the account of the e-mail, when there is one, for the caller to check the password.
struct LogInAttempt {
    std::string id;
    bool found = false;
    std::string playerId, passwordHash, displayName;
};
LogInAttempt countLogInAttempt(const Service& service, const std::string& email, const std::string& address);
// The attempt succeeded: it is not a failure after all, and the e-mail's failures are forgiven.
void acceptLogInAttempt(Transaction& tx, const Service& service, const LogInAttempt& attempt, const std::string& email);

// A right password for the e-mail (a log-in, a new one from a recovery link): its failed
// log-ins stop counting against it, but still count against the addresses they came from.
void forgiveFailedLogIns(Transaction& tx, const Service& service, const std::string& email);

// Ends every session and device token of a player (a new password, a deleted account).
void endSignIns(Transaction& tx, const std::string& playerId);

}  // namespace ksrv
