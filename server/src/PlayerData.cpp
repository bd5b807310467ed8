/*
 * Stores each player's own key-value data and statistics, and hands the data back. The two update
 * handlers check the whole request before they open a transaction, then work out what the player
 * would hold afterwards and refuse it with 422 if that breaks a quota, before the first write.
 * Statistics are reported as amounts to add, and the resulting changes go to countStatisticMoves
 * so that leaderboard ranks follow. The sums are worked out twice, once here and once in SQL, and
 * the two have to agree.
 */
#include "PlayerData.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "Http.h"
#include "Leaderboard.h"
#include "Rules.h"

namespace ksrv {
namespace {

// These limits hold for one request; the quotas in ServerSettings hold for what a player keeps in
// total. The error messages repeat the numbers as text.
constexpr std::size_t kMaxKeys = 10;
constexpr std::size_t kMaxKeyLength = 64;
constexpr std::size_t kMaxValueBytes = 10000;
constexpr std::size_t kMaxStatistics = 10;
constexpr std::size_t kMaxStatisticName = 64;

json updateData(const Call& call) {
    const json* data = optionalObject(call.body, "Data");
    if (!data) throw invalidRequest("The field Data is missing.");
    if (data->size() > kMaxKeys) throw invalidRequest("Data must hold at most 10 entries.");
    for (const auto& [key, value] : data->items()) {
        // Keys are limited in characters but values in bytes, and the quota below counts bytes for
        // both. A key of 64 characters can therefore weigh more than 64 there.
        if (key.empty() || codePoints(key) > kMaxKeyLength)
            throw invalidRequest("A data key must be 1 to 64 characters.");
        if (!value.is_string()) throw invalidRequest("The data value of " + key + " must be a text.");
        if (value.get_ref<const std::string&>().size() > kMaxValueBytes)
            throw invalidRequest("The data value of " + key + " is longer than 10000 bytes.");
    }
    call.asPlayer([&](Transaction& tx) {
        // What the player keeps once this lands: its keys and their bytes, within its quota.
        std::map<std::string, std::size_t> kept;
        for (const auto& row : tx.query("SELECT data_key, data_value FROM player_data WHERE player_id = ?", {call.playerId}))
            kept[textOf(row[0])] = textOf(row[0]).size() + textOf(row[1]).size();
        // Laid over the stored entries, so a replaced key counts once and with its new size: if
        // "a" holds 5 bytes and gets 2, its share falls from 6 to 3. An empty value does not
        // remove a key, which still counts.
        for (const auto& [key, value] : data->items()) kept[key] = key.size() + value.get_ref<const std::string&>().size();
        std::size_t bytes = 0;
        for (const auto& entry : kept) bytes += entry.second;
        const ServerSettings& quota = call.service.settings;
        // Judged on the outcome, not on what the request adds. A player already above a quota that
        // was lowered can't replace a value either, unless the outcome fits.
        if (kept.size() > static_cast<std::size_t>(quota.dataKeysPerPlayer))
            throw ApiError(422, "QuotaExceeded",
                           "A player keeps at most " + std::to_string(quota.dataKeysPerPlayer) + " data keys.");
        if (bytes > static_cast<std::size_t>(quota.dataBytesPerPlayer))
            throw ApiError(422, "QuotaExceeded", "A player's data must stay within " +
                                                     std::to_string(quota.dataBytesPerPlayer) + " bytes.");
        for (const auto& [key, value] : data->items())
            tx.execute("INSERT INTO player_data (player_id, data_key, data_value) VALUES (?, ?, ?) "
                       "ON CONFLICT (player_id, data_key) DO UPDATE SET data_value = excluded.data_value",
                       {call.playerId, key, value.get<std::string>()});
    });
    return json::object();
}

// A player with nothing stored gets an empty Data object, not an error.
json getData(const Call& call) {
    json data = json::object();
    call.read([&](Transaction& tx) {
        for (const auto& row : tx.query("SELECT data_key, data_value FROM player_data WHERE player_id = ?", {call.playerId}))
            data[textOf(row[0])] = textOf(row[1]);
    });
    return {{"Data", data}};
}

// One entry of the request. The value is the amount to add, not the new total.
struct Report {
    std::string name;
    std::int64_t value;
};

json updateStatistics(const Call& call) {
    const auto it = call.body.find("Statistics");
    if (it == call.body.end() || !it->is_array()) throw invalidRequest("The field Statistics must be a list.");
    if (it->empty() || it->size() > kMaxStatistics) throw invalidRequest("Statistics must hold 1 to 10 entries.");
    std::vector<Report> reports;
    for (const json& entry : *it) {
        if (!entry.is_object()) throw invalidRequest("Each statistic must be an object.");
        Report report{needText(entry, "StatisticName"), needInteger(entry, "Value")};
        if (report.name.empty() || codePoints(report.name) > kMaxStatisticName)
            throw invalidRequest("A statistic name must be 1 to 64 characters.");
        // Keeps the later sum of a stored value and a report far inside 64 bits, so it can be
        // clamped after adding without overflow.
        if (report.value < std::numeric_limits<std::int32_t>::min() || report.value > std::numeric_limits<std::int32_t>::max())
            throw invalidRequest("A statistic value must be a 32-bit whole number.");
        reports.push_back(report);
    }
    // The stored value is the sum of every report, held within 32 bits; it counts as reached
    // when it last changed.
    call.asPlayer([&](Transaction& tx) {
        std::map<std::string, std::optional<std::int64_t>> held;  // by name: the value before, and after
        for (const auto& row : tx.query("SELECT stat_name, stat_value FROM player_statistics WHERE player_id = ?", {call.playerId}))
            held[textOf(row[0])] = numberOf(row[1]);
        std::map<std::string, StatisticMove> moves;
        for (const Report& report : reports) {
            // Looking the name up with [] also adds it to `held`, empty if the player has no such
            // statistic. The quota check below relies on that: held.size() then counts new names
            // as well. A name reported twice keeps its first `from`.
            auto& move = moves.try_emplace(report.name, StatisticMove{report.name, held[report.name], {}}).first->second;
            // Continues from the previous report of the same name: 10 held with reports of 5 and
            // -3 goes to 15, then 12, and leaves one move from 10 to 12.
            const std::int64_t sum = move.to.value_or(move.from.value_or(0)) + report.value;
            // Clamped after each report, as the SQL below does, because the order matters:
            // 2147483640 plus 10 stops at 2147483647, and minus 10 then gives 2147483637. Clamping
            // just the final sum would put the player in the wrong bucket.
            move.to = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max());
        }
        if (held.size() > static_cast<std::size_t>(call.service.settings.statisticsPerPlayer))
            throw ApiError(422, "QuotaExceeded", "A player keeps at most " +
                                                     std::to_string(call.service.settings.statisticsPerPlayer) +
                                                     " statistics.");
        // Written report by report, in the order of the request. In the SQL, excluded.stat_value
        // is the reported amount: stored as it is for a new statistic, added for a held one. A
        // report of 0 leaves reached_at alone, so it costs the player no place among equals.
        for (const Report& report : reports)
            tx.execute(
                "INSERT INTO player_statistics (player_id, stat_name, stat_value, reached_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (player_id, stat_name) DO UPDATE SET "
                "stat_value = CASE WHEN player_statistics.stat_value + excluded.stat_value > 2147483647 THEN 2147483647 "
                "WHEN player_statistics.stat_value + excluded.stat_value < -2147483648 THEN -2147483648 "
                "ELSE player_statistics.stat_value + excluded.stat_value END, "
                "reached_at = CASE WHEN excluded.stat_value = 0 THEN player_statistics.reached_at "
                "ELSE excluded.reached_at END",
                {call.playerId, report.name, report.value, call.service.nowMs()});
        // One move per name, from the value before the request to the value after it. Where the
        // two are equal, the move cancels out in the counts.
        std::vector<StatisticMove> changed;
        for (auto& [name, move] : moves) changed.push_back(std::move(move));
        countStatisticMoves(tx, changed);
    });
    return json::object();
}

}  // namespace

// The three handlers work on call.playerId and take no player id from the body, so a player
// reaches just its own rows.
void addPlayerDataRoutes(Router& server, Service& service) {
    postJson(server, service, "/data/update", Access::Player, updateData);
    postJson(server, service, "/data/get", Access::Player, getData);
    postJson(server, service, "/statistics/update", Access::Player, updateStatistics);
}

}  // namespace ksrv
