#include "Accounts.h"

#include "Crypto.h"
#include "Http.h"
#include "Rules.h"

namespace ksrv {
namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::int64_t kDayMs = 24 * kHourMs;

// Failed log-ins since this moment count.
std::int64_t loginWindowStart(const Service& service) {
    return service.nowMs() - service.settings.loginWindowMinutes * kMinuteMs;
}

std::string issueSession(Transaction& tx, const Service& service, const std::string& playerId) {
    // The player's spent tickets and tokens go as new ones come.
    tx.execute("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?", {playerId, service.nowMs()});
    tx.execute("DELETE FROM device_tokens WHERE player_id = ? AND expires_at <= ?", {playerId, service.nowMs()});
    const std::string ticket = randomHex(kTokenBytes);
    tx.execute("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)",
               {service.tokenHash(ticket), playerId, service.nowMs() + service.settings.sessionHours * kHourMs});
    return ticket;
}

std::string issueDeviceToken(Transaction& tx, const Service& service, const std::string& playerId) {
    const std::string token = randomHex(kTokenBytes);
    tx.execute("INSERT INTO device_tokens (token_hash, player_id, expires_at) VALUES (?, ?, ?)",
               {service.tokenHash(token), playerId, service.nowMs() + service.settings.deviceTokenDays * kDayMs});
    return token;
}

json registerPlayer(const Call& call) {
    const std::string email = normalEmail(needText(call.body, "Email"));
    const std::string password = needText(call.body, "Password");
    checkPassword(password);
    optionalBool(call.body, "RequireBothUsernameAndEmail");
    const std::string hash = hashPassword(password);
    const std::string playerId = randomHex(16);
    json answer;
    try {
        call.service.db->transaction([&](Transaction& tx) {
            tx.execute("INSERT INTO players (id, email, password_hash, created_at) VALUES (?, ?, ?, ?)",
                       {playerId, email, hash, call.service.nowMs()});
            answer = {{"PlayerId", playerId},
                      {"SessionTicket", issueSession(tx, call.service, playerId)},
                      {"DeviceToken", issueDeviceToken(tx, call.service, playerId)},
                      {"DisplayName", ""}};
        });
    } catch (const DatabaseError& error) {
        if (!error.uniqueViolation) throw;
        throw ApiError(409, "EmailTaken", "An account with this e-mail address already exists.");
    }
    return answer;
}

constexpr std::uint32_t kLoginLockBuckets = 1024;

// The lock row an e-mail or an address shares with the others of its bucket; a fixed set of
// rows, so a flood of made-up names never grows the table.
std::string loginLockName(const char* kind, const std::string& key) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: the same bucket on every server
    for (unsigned char c : key) hash = (hash ^ c) * 16777619u;
    return std::string(kind) + ":" + std::to_string(hash % kLoginLockBuckets);
}

// Waits for (and holds to the end of the transaction) the right to count one e-mail's and
// one address's failures. Always the e-mail first, then the address, so two attempts never
// wait on each other in a circle.
void lockLoginCounts(Transaction& tx, const std::string& email, const std::string& address, std::int64_t now) {
    for (const std::string& name : {loginLockName("email", email), loginLockName("address", address)})
        tx.execute("INSERT INTO login_locks (name, taken_at) VALUES (?, ?) "
                   "ON CONFLICT (name) DO UPDATE SET taken_at = excluded.taken_at",
                   {name, now});
}

json logIn(const Call& call) {
    const Service& service = call.service;
    const std::string email = asciiLower(needText(call.body, "Email"));
    const auto password = optionalText(call.body, "Password");
    const auto deviceToken = optionalText(call.body, "DeviceToken");
    if (!password && !deviceToken) throw invalidRequest("The field Password is missing.");
    bool wantProfile = false;
    if (const json* info = optionalObject(call.body, "InfoRequestParameters"))
        wantProfile = optionalBool(*info, "GetPlayerProfile").value_or(false);
    const std::int64_t now = service.nowMs();
    const LogInAttempt attempt = countLogInAttempt(service, email, call.request.remote_addr);

    // The slow password check runs outside any transaction.
    bool accepted = attempt.found && (!password || passwordMatches(attempt.passwordHash, *password));
    json answer;
    if (accepted) {
        service.db->transaction([&](Transaction& tx) {
            if (deviceToken) {
                accepted =
                    !tx.query("SELECT 1 FROM device_tokens WHERE token_hash = ? AND player_id = ? AND expires_at > ?",
                              {service.tokenHash(*deviceToken), attempt.playerId, now})
                         .empty();
                if (!accepted) return;  // the attempt stays counted
            }
            acceptLogInAttempt(tx, service, attempt, email);
            answer = {{"PlayerId", attempt.playerId},
                      {"SessionTicket", issueSession(tx, service, attempt.playerId)},
                      {"DeviceToken", password ? issueDeviceToken(tx, service, attempt.playerId) : *deviceToken}};
            if (wantProfile)
                answer["InfoResultPayload"] = {
                    {"PlayerProfile", {{"PlayerId", attempt.playerId}, {"DisplayName", attempt.displayName}}}};
        });
    }
    if (!accepted) throw ApiError(401, "InvalidCredentials", "Invalid e-mail address or password.");
    return answer;
}

json setDisplayName(const Call& call) {
    const std::string name = needText(call.body, "DisplayName");
    checkDisplayName(name);
    try {
        call.service.db->transaction([&](Transaction& tx) {
            tx.execute("UPDATE players SET display_name = ?, display_name_key = ? WHERE id = ?",
                       {name, displayNameKey(name), call.playerId});
        });
    } catch (const DatabaseError& error) {
        if (!error.uniqueViolation) throw;
        throw ApiError(409, "NameNotAvailable", "This display name is already taken.");
    }
    return {{"DisplayName", name}};
}

json deletePlayer(const Call& call) {
    call.service.db->transaction([&](Transaction& tx) {
        for (const char* sql : {"DELETE FROM player_data WHERE player_id = ?",
                                "DELETE FROM player_statistics WHERE player_id = ?",
                                "DELETE FROM recovery_tokens WHERE player_id = ?", "DELETE FROM social_statuses WHERE player_id = ?",
                                "DELETE FROM players WHERE id = ?"})
            tx.execute(sql, {call.playerId});
        endSignIns(tx, call.playerId);
    });
    return json::object();
}

}  // namespace

LogInAttempt countLogInAttempt(const Service& service, const std::string& email, const std::string& address) {
    const std::int64_t now = service.nowMs();
    const std::int64_t windowStart = loginWindowStart(service);
    // Checking the counts and counting this attempt are one step: the attempt is recorded as
    // a failure before the password is looked at, and taken back if it succeeds. A burst,
    // on one server or several, so never gets more tries than the limit.
    LogInAttempt attempt;
    attempt.id = randomHex(16);
    service.db->transaction([&](Transaction& tx) {
        lockLoginCounts(tx, email, address, now);
        const auto byEmail =
            tx.query("SELECT COUNT(*) FROM login_failures WHERE email = ? AND counts_for_email = 1 AND failed_at > ?",
                     {email, windowStart});
        const auto byAddress = tx.query("SELECT COUNT(*) FROM login_failures WHERE address = ? AND failed_at > ?",
                                        {address, windowStart});
        if (numberOf(byEmail[0][0]) >= service.settings.loginFailuresPerEmail ||
            numberOf(byAddress[0][0]) >= service.settings.loginFailuresPerAddress)
            throw ApiError(429, "TooManyAttempts", "Too many failed log-ins. Please try again later.");
        // Rows a window older than any that counts: well clear of those a success forgives
        // at this moment, so the two never wait on each other's rows.
        tx.execute("DELETE FROM login_failures WHERE failed_at <= ?", {windowStart - (now - windowStart)});
        tx.execute("INSERT INTO login_failures (id, email, address, failed_at) VALUES (?, ?, ?, ?)",
                   {attempt.id, email, address, now});
        const auto rows = tx.query("SELECT id, password_hash, display_name FROM players WHERE email = ?", {email});
        if (rows.empty()) return;
        attempt.found = true;
        attempt.playerId = textOf(rows[0][0]);
        attempt.passwordHash = textOf(rows[0][1]);
        attempt.displayName = textOf(rows[0][2]);
    });
    return attempt;
}

void acceptLogInAttempt(Transaction& tx, const Service& service, const LogInAttempt& attempt, const std::string& email) {
    tx.execute("DELETE FROM login_failures WHERE id = ?", {attempt.id});
    forgiveFailedLogIns(tx, service, email);
}

void forgiveFailedLogIns(Transaction& tx, const Service& service, const std::string& email) {
    // The rows stay, so the client addresses they came from keep their counts.
    tx.execute("UPDATE login_failures SET counts_for_email = 0 WHERE email = ? AND counts_for_email = 1 AND failed_at > ?",
               {email, loginWindowStart(service)});
}

void endSignIns(Transaction& tx, const std::string& playerId) {
    tx.execute("DELETE FROM sessions WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM device_tokens WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM social_codes WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM social_tokens WHERE player_id = ?", {playerId});
}

void addAccountRoutes(Router& server, Service& service) {
    postJson(server, service, "/register", Access::Open, registerPlayer);
    postJson(server, service, "/login", Access::Open, logIn);
    postJson(server, service, "/display-name", Access::Player, setDisplayName);
    postJson(server, service, "/player/delete", Access::Player, deletePlayer);
}

}  // namespace ksrv
