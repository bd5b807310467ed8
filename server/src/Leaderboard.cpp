#include "Leaderboard.h"

#include <algorithm>

#include "Http.h"

namespace ksrv {
namespace {

constexpr std::int64_t kMaxResults = 100;

// Highest value first; on equal values who reached it first, then the player id.
const std::string kRanked =
    "SELECT s.player_id, p.display_name, s.stat_value FROM player_statistics s "
    "JOIN players p ON p.id = s.player_id WHERE s.stat_name = ? "
    "ORDER BY s.stat_value DESC, s.reached_at ASC, s.player_id ASC LIMIT ? OFFSET ?";

std::string statisticName(const json& body) {
    const std::string name = needText(body, "StatisticName");
    if (name.empty()) throw invalidRequest("The field StatisticName is missing.");
    return name;
}

std::int64_t resultCount(const json& body) {
    const std::int64_t count = needInteger(body, "MaxResultsCount");
    if (count < 1 || count > kMaxResults) throw invalidRequest("MaxResultsCount must be between 1 and 100.");
    return count;
}

json entry(std::int64_t position, const std::string& playerId, const std::string& name, std::int64_t value) {
    return {{"Position", position}, {"DisplayName", name}, {"StatValue", value}, {"PlayerId", playerId}};
}

// Appends `count` ranked rows from `offset`, numbered from `position`.
void appendRanked(Transaction& tx, const std::string& statistic, std::int64_t offset, std::int64_t count,
                  std::int64_t position, json& list) {
    if (count <= 0) return;
    for (const auto& row : tx.query(kRanked, {statistic, count, offset}))
        list.push_back(entry(position++, textOf(row[0]), textOf(row[1]), numberOf(row[2])));
}

std::int64_t countOf(Transaction& tx, const std::string& sql, const std::vector<SqlValue>& params) {
    return numberOf(tx.query(sql, params)[0][0]);
}

json top(const Call& call) {
    const std::string statistic = statisticName(call.body);
    const std::int64_t start = optionalInteger(call.body, "StartPosition").value_or(0);
    if (start < 0) throw invalidRequest("StartPosition must not be negative.");
    const std::int64_t count = resultCount(call.body);
    json list = json::array();
    call.service.db->transaction([&](Transaction& tx) { appendRanked(tx, statistic, start, count, start, list); });
    return {{"Leaderboard", list}};
}

json around(const Call& call) {
    const std::string statistic = statisticName(call.body);
    const std::int64_t size = resultCount(call.body);
    json list = json::array();
    call.service.db->transaction([&](Transaction& tx) {
        const auto mine = tx.query("SELECT stat_value, reached_at FROM player_statistics WHERE player_id = ? AND stat_name = ?",
                                   {call.playerId, statistic});
        std::int64_t rank = 0, total = 0;
        if (!mine.empty()) {
            const std::int64_t value = numberOf(mine[0][0]), reached = numberOf(mine[0][1]);
            rank = countOf(tx,
                           "SELECT COUNT(*) FROM player_statistics WHERE stat_name = ? AND (stat_value > ? OR "
                           "(stat_value = ? AND (reached_at < ? OR (reached_at = ? AND player_id < ?))))",
                           {statistic, value, value, reached, reached, call.playerId});
            total = countOf(tx, "SELECT COUNT(*) FROM player_statistics WHERE stat_name = ?", {statistic});
        } else {
            // Never reported: the caller counts as 0, after everyone who already holds 0 or more.
            rank = countOf(tx, "SELECT COUNT(*) FROM player_statistics WHERE stat_name = ? AND stat_value >= 0", {statistic});
            total = countOf(tx, "SELECT COUNT(*) FROM player_statistics WHERE stat_name = ?", {statistic}) + 1;
        }
        const std::int64_t start = std::max<std::int64_t>(0, std::min(rank - (size - 1) / 2, total - size));
        const std::int64_t end = std::min(total, start + size);
        if (!mine.empty()) {
            appendRanked(tx, statistic, start, end - start, start, list);
            return;
        }
        appendRanked(tx, statistic, start, rank - start, start, list);
        const auto me = tx.query("SELECT display_name FROM players WHERE id = ?", {call.playerId});
        list.push_back(entry(rank, call.playerId, me.empty() ? "" : textOf(me[0][0]), 0));
        appendRanked(tx, statistic, rank, end - rank - 1, rank + 1, list);
    });
    return {{"Leaderboard", list}};
}

}  // namespace

void addLeaderboardRoutes(Router& server, Service& service) {
    postJson(server, service, "/leaderboard", Access::Player, top);
    postJson(server, service, "/leaderboard/around", Access::Player, around);
}

}  // namespace ksrv
