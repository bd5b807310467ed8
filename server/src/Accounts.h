#pragma once
#include "Router.h"

#include "Database.h"
#include "Service.h"

namespace ksrv {

// Register, log in, log out, choose a display name, delete the account.
void addAccountRoutes(Router& server, Service& service);

// One log-in attempt with an e-mail, counted as a failure until it is accepted: refused
// (429 TooManyAttempts) past the failed log-ins allowed per e-mail or per client address,
// else the account of the e-mail, when there is one, for the caller to check the password.
struct LogInAttempt {
    std::string id;
    bool found = false;
    std::string playerId, passwordHash, displayName;
    std::int64_t generation = 0;  // of the credentials read with the hash
};
LogInAttempt countLogInAttempt(const Service& service, const std::string& email, const std::string& address);
// The slow check of the password; an unknown e-mail costs the same time and fails.
bool passwordOfAttempt(const LogInAttempt& attempt, const std::string& password);
// The password was right: unless the credentials changed since it was read (false: the
// caller issues nothing), the attempt is no failure and the e-mail's failures are forgiven.
// Issue tickets in the same transaction.
bool acceptLogInAttempt(Transaction& tx, const Service& service, const LogInAttempt& attempt, const std::string& email);

// Holds the player's row to the end of the transaction; false when the player is gone.
// Every write for a player takes it first, so none lands after a deletion.
bool lockPlayer(Transaction& tx, const std::string& playerId);
// The player and every row of every table that names it.
void deletePlayerRows(Transaction& tx, const Service& service, const std::string& playerId);

// A right password for the e-mail (a log-in, a new one from a recovery link): its failed
// log-ins stop counting against it, but still count against the addresses they came from.
void forgiveFailedLogIns(Transaction& tx, const Service& service, const std::string& email);

// Ends every session, device token and social sign-in of a player (a new password), and
// moves its credential generation on.
void endSignIns(Transaction& tx, const std::string& playerId);

}  // namespace ksrv
