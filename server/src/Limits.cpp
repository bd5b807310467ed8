#include "Limits.h"

#include "Crypto.h"
#include "Http.h"

namespace ksrv {

void lockBucket(Transaction& tx, const std::string& kind, const std::string& key, std::int64_t now) {
    // Enough that two e-mails or addresses seldom share one, few enough that the table stays small.
    constexpr std::uint32_t kBuckets = 65536;
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : key) hash = (hash ^ c) * 16777619u;
    tx.execute("INSERT INTO login_locks (name, taken_at) VALUES (?, ?) "
               "ON CONFLICT (name) DO UPDATE SET taken_at = excluded.taken_at",
               {kind + ":" + std::to_string(hash % kBuckets), now});
}

void takeAddressAllowance(Transaction& tx, const Service& service, const std::string& kind,
                          const std::string& address, int limit) {
    const std::int64_t now = service.nowMs();
    lockBucket(tx, kind, address, now);  // a burst gets the limit exactly, on one server or several
    tx.execute("DELETE FROM address_events WHERE kind = ? AND happened_at <= ?", {kind, now - 2 * kHourMs});
    const auto rows = tx.query("SELECT COUNT(*) FROM address_events WHERE kind = ? AND address = ? AND happened_at > ?",
                               {kind, address, now - kHourMs});
    if (numberOf(rows[0][0]) >= limit)
        throw ApiError(429, "TooManyRequests", "Too many requests from this address. Please try again later.");
    tx.execute("INSERT INTO address_events (id, kind, address, happened_at) VALUES (?, ?, ?, ?)",
               {randomHex(16), kind, address, now});
}

}  // namespace ksrv
