/*
 * Ranks players by a statistic, as a page from the top or as a window around the caller, with
 * positions counted from 0. The window's place comes from statistic_counts, which holds how many
 * players fall into each range of values; ties are then settled on the rows themselves. From that
 * place the queries walk out to both sides, and the rows are joined into one list from best to
 * worst. Ranks are right only while writers report their changes through countStatisticMoves in
 * the transaction that makes them, or after the statements of recountStatistics have run.
 */
#include "Leaderboard.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "Http.h"

namespace ksrv {
namespace {

// The message in resultCount spells this number out, so the two change together.
constexpr std::int64_t kMaxResults = 100;
constexpr int kLevels = 8;                 // 16^8 = 2^32: the whole range of a statistic
constexpr std::int64_t kLowest = 2147483648;  // values move up by this to start at 0

// Highest value first; on equal values who reached it first, then the player id.
const std::string kColumns =
    "SELECT s.player_id, p.display_name, s.stat_value FROM player_statistics s "
    "JOIN players p ON p.id = s.player_id WHERE s.stat_name = ? ";
// Built from kColumns when the program starts. Constants of one source file are initialized from
// top to bottom, so kColumns has to stay above the queries that use it.
const std::string kRanked =
    kColumns + "ORDER BY s.stat_value DESC, s.reached_at ASC, s.player_id ASC LIMIT ? OFFSET ?";
// Walking out from one player's place, nearest first.
const std::string kSameValueBefore =
    kColumns + "AND s.stat_value = ? AND (s.reached_at < ? OR (s.reached_at = ? AND s.player_id < ?)) "
               "ORDER BY s.reached_at DESC, s.player_id DESC LIMIT ?";
// Sorted exactly backwards from kRanked, so that LIMIT keeps the rows closest to the caller rather
// than the leaders. The caller of this query has to turn the rows round.
const std::string kHigherValues = kColumns + "AND s.stat_value > ? ORDER BY s.stat_value ASC, s.reached_at DESC, "
                                             "s.player_id DESC LIMIT ?";
const std::string kSameValueAfter =
    kColumns + "AND s.stat_value = ? AND (s.reached_at > ? OR (s.reached_at = ? AND s.player_id > ?)) "
               "ORDER BY s.reached_at ASC, s.player_id ASC LIMIT ?";
// Runs in the same direction as kRanked, so these rows can be appended as they come.
const std::string kLowerValues = kColumns + "AND s.stat_value < ? ORDER BY s.stat_value DESC, s.reached_at ASC, "
                                            "s.player_id ASC LIMIT ?";

// The lowest 32-bit value lands in bucket 0 at each level, and nothing in range is negative before
// the shift. At level 1 a bucket spans 16 values: 20 gives 2147483668 >> 4 = 134217729, one past
// the bucket that holds 0 to 15.
std::int64_t bucketOf(std::int64_t value, int level) { return (value + kLowest) >> (4 * level); }

// How many hold a value above `value`: at each level, the ranges after the value's own
// one inside the same range of the level above.
std::int64_t countAbove(Transaction& tx, const std::string& statistic, std::int64_t value) {
    // For the value 5, level 0 adds the holders of 6 to 15, level 1 those of 16 to 255, level 2
    // those of 256 to 4095, and so on. The ranges meet without overlapping, so nobody is counted
    // twice. Holders of the value itself are left out.
    std::int64_t above = 0;
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t bucket = bucketOf(value, level);
        // The value's range is the last of its 16, so nothing follows it at this level and the
        // query is spared. For -1 that holds at levels 0 to 6, which leaves one query, for buckets
        // 8 to 15 of level 7.
        if ((bucket | 15) == bucket) continue;
        above += numberOf(tx.query("SELECT COALESCE(SUM(players), 0) FROM statistic_counts WHERE stat_name = ? AND "
                                   "level = ? AND bucket > ? AND bucket <= ?",
                                   {statistic, std::int64_t{level}, bucket, bucket | 15})[0][0]);
    }
    return above;
}

// The top level splits the whole range into 16 buckets, so this sums at most 16 rows per
// statistic.
std::int64_t countHolders(Transaction& tx, const std::string& statistic) {
    return numberOf(tx.query("SELECT COALESCE(SUM(players), 0) FROM statistic_counts WHERE stat_name = ? AND level = ?",
                             {statistic, std::int64_t{kLevels - 1}})[0][0]);
}

std::string statisticName(const json& body) {
    const std::string name = needText(body, "StatisticName");
    if (name.empty()) throw invalidRequest("The field StatisticName is missing.");
    return name;
}

// At least 1, because the window in around has to have room for the caller's own row.
std::int64_t resultCount(const json& body) {
    const std::int64_t count = needInteger(body, "MaxResultsCount");
    if (count < 1 || count > kMaxResults) throw invalidRequest("MaxResultsCount must be between 1 and 100.");
    return count;
}

json entry(std::int64_t position, const std::string& playerId, const std::string& name, std::int64_t value) {
    return {{"Position", position}, {"DisplayName", name}, {"StatValue", value}, {"PlayerId", playerId}};
}

// The count goes in last, since LIMIT holds the last placeholder of the queries passed here. A
// count of 0 is ordinary: the caller stands at the edge of the window, or the ties have already
// filled that side.
std::vector<SqlRow> rowsOf(Transaction& tx, const std::string& sql, std::vector<SqlValue> params, std::int64_t count) {
    if (count <= 0) return {};
    params.push_back(count);
    return tx.query(sql, params);
}

// Appends rows numbered from `position`.
void appendRows(const std::vector<SqlRow>& rows, std::int64_t position, json& list) {
    for (const auto& row : rows) list.push_back(entry(position++, textOf(row[0]), textOf(row[1]), numberOf(row[2])));
}

// Appends `count` ranked rows from `offset`, numbered from `position`.
void appendRanked(Transaction& tx, const std::string& statistic, std::int64_t offset, std::int64_t count,
                  std::int64_t position, json& list) {
    if (count > 0) appendRows(tx.query(kRanked, {statistic, count, offset}), position, list);
}

json top(const Call& call) {
    const std::string statistic = statisticName(call.body);
    // StartPosition is both the rows to skip and the number of the first row returned, so a start
    // of 20 lists positions 20, 21 and on. A start past the end gives an empty list.
    const std::int64_t start = optionalInteger(call.body, "StartPosition").value_or(0);
    if (start < 0) throw invalidRequest("StartPosition must not be negative.");
    const std::int64_t count = resultCount(call.body);
    json list = json::array();
    call.read([&](Transaction& tx) { appendRanked(tx, statistic, start, count, start, list); });
    return {{"Leaderboard", list}};
}

json around(const Call& call) {
    const std::string statistic = statisticName(call.body);
    const std::int64_t size = resultCount(call.body);
    json list = json::array();
    call.read([&](Transaction& tx) {
        const auto mine = tx.query("SELECT stat_value, reached_at FROM player_statistics WHERE player_id = ? AND stat_name = ?",
                                   {call.playerId, statistic});
        // Never reported: the caller counts as 0, after everyone who already holds 0 or more.
        const std::int64_t value = mine.empty() ? -1 : numberOf(mine[0][0]);
        const std::int64_t reached = mine.empty() ? 0 : numberOf(mine[0][1]);
        std::int64_t rank = countAbove(tx, statistic, value);
        // countAbove knows values but not times, so players with the same value are counted here.
        // The condition has to mirror the tie order of kRanked, or this rank and the positions
        // given by top would disagree.
        if (!mine.empty())
            rank += numberOf(tx.query("SELECT COUNT(*) FROM player_statistics WHERE stat_name = ? AND stat_value = ? AND "
                                      "(reached_at < ? OR (reached_at = ? AND player_id < ?))",
                                      {statistic, value, reached, reached, call.playerId})[0][0]);
        // A caller without a row is in no count but still takes a place in the list.
        const std::int64_t total = countHolders(tx, statistic) + (mine.empty() ? 1 : 0);
        // Centres the caller, then slides the window up near the bottom so that it stays full, but
        // not past position 0. With size 5, rank 10 and total 12, start is min(8, 7) = 7 and end
        // is 12. An even size puts the spare row after the caller: size 4 shows one before and two
        // after.
        const std::int64_t start = std::max<std::int64_t>(0, std::min(rank - (size - 1) / 2, total - size));
        const std::int64_t end = std::min(total, start + size);

        // Those ranked before the caller, nearest first: equal values, then higher ones.
        std::vector<SqlRow> before, after;
        if (!mine.empty())
            before = rowsOf(tx, kSameValueBefore, {statistic, value, reached, reached, call.playerId}, rank - start);
        // Fills what the ties left open. For a caller without a row the value is -1, so holders of
        // 0 are found here too.
        for (auto& row : rowsOf(tx, kHigherValues, {statistic, value}, rank - start - std::ssize(before)))
            before.push_back(std::move(row));
        std::reverse(before.begin(), before.end());
        appendRows(before, start, list);
        if (mine.empty()) {
            const auto me = tx.query("SELECT display_name FROM players WHERE id = ?", {call.playerId});
            list.push_back(entry(rank, call.playerId, me.empty() ? "" : textOf(me[0][0]), 0));
        } else {
            appendRows(tx.query(kColumns + "AND s.player_id = ?", {statistic, call.playerId}), rank, list);
        }
        // One less than the distance to the end, because the caller's own row takes a place.
        if (!mine.empty())
            after = rowsOf(tx, kSameValueAfter, {statistic, value, reached, reached, call.playerId}, end - rank - 1);
        // A caller without a row is shown with 0, so the rows below start under 0 and not under
        // the -1 used for the rank; otherwise holders of -1 would be missed.
        for (auto& row : rowsOf(tx, kLowerValues, {statistic, mine.empty() ? 0 : value}, end - rank - 1 - std::ssize(after)))
            after.push_back(std::move(row));
        appendRows(after, rank + 1, list);
    });
    return {{"Leaderboard", list}};
}

}  // namespace

void countStatisticMoves(Transaction& tx, const std::vector<StatisticMove>& moves) {
    // Summed first, then written in one order, so two writers never wait on each other's counts.
    std::map<std::tuple<std::string, int, std::int64_t>, std::int64_t> change;
    // A move within a range cancels itself out: from 5 to 7 changes two buckets at level 0, while
    // at the other levels the -1 and +1 meet on one key. A player's first value has no `from` and
    // adds 1 at all eight levels.
    for (const StatisticMove& move : moves)
        for (int level = 0; level < kLevels; ++level) {
            if (move.from) --change[{move.name, level, bucketOf(*move.from, level)}];
            if (move.to) ++change[{move.name, level, bucketOf(*move.to, level)}];
        }
    for (const auto& [at, by] : change) {
        if (by == 0) continue;
        const auto& [name, level, bucket] = at;
        tx.execute("INSERT INTO statistic_counts (stat_name, level, bucket, players) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (stat_name, level, bucket) DO UPDATE SET players = statistic_counts.players + "
                   "excluded.players",
                   {name, std::int64_t{level}, bucket, by});
    }
}

std::vector<std::string> recountStatistics() {
    std::vector<std::string> statements{"DELETE FROM statistic_counts"};
    for (int level = 0; level < kLevels; ++level) {
        // Has to give the same bucket as bucketOf, since both fill the same table. Dividing by
        // 16^level equals the shift there because the sum is not negative: 300 at level 2 gives
        // 2147483948 / 256 = 8388609 either way.
        const std::string bucket = "(stat_value + " + std::to_string(kLowest) + ") / " + std::to_string(1LL << (4 * level));
        // A plain INSERT without ON CONFLICT, so the DELETE has to run first.
        statements.push_back("INSERT INTO statistic_counts (stat_name, level, bucket, players) SELECT stat_name, " +
                             std::to_string(level) + ", " + bucket + ", COUNT(*) FROM player_statistics GROUP BY stat_name, " +
                             bucket);
    }
    return statements;
}

void addLeaderboardRoutes(Router& server, Service& service) {
    postJson(server, service, "/leaderboard", Access::Player, top);
    postJson(server, service, "/leaderboard/around", Access::Player, around);
}

}  // namespace ksrv
