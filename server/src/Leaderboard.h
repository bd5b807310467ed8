#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Router.h"

#include "Service.h"

namespace ksrv {

// The top of a statistic's leaderboard and the window around the caller.
void addLeaderboardRoutes(Router& server, Service& service);

// A player's statistic taking a value, changing it, or losing it (nullopt: not held).
struct StatisticMove {
    std::string name;
    std::optional<std::int64_t> from, to;
};
// Keeps statistic_counts in step with player_statistics: every write of a statistic's value
// (and every deletion of one) passes its moves here in the same transaction. The counts
// are kept per range of values, ranges of 16 inside ranges of 16, eight levels deep over
// the 32-bit values, so a rank is a sum of a few dozen counts however many players there are.
void countStatisticMoves(Transaction& tx, const std::vector<StatisticMove>& moves);
// The statements that count statistic_counts afresh from player_statistics (after rows
// were loaded in bulk, say).
std::vector<std::string> recountStatistics();

}  // namespace ksrv
