#pragma once
// What one client address may do per hour: register, register apps, ask for recovery mail.
#include <cstdint>
#include <string>

#include "Database.h"
#include "Service.h"

namespace ksrv {

// Waits for (and holds to the end of the transaction) the lock row that `key` shares with
// the others of its bucket: a fixed set of rows per kind, so a flood of made-up keys never
// grows the table, and the same bucket on every server.
void lockBucket(Transaction& tx, const std::string& kind, const std::string& key, std::int64_t now);

// Counts one more of `kind` for the address, or throws 429 TooManyRequests when `limit`
// of them happened within the last hour. Runs in the caller's transaction.
void takeAddressAllowance(Transaction& tx, const Service& service, const std::string& kind,
                          const std::string& address, int limit);

}  // namespace ksrv
