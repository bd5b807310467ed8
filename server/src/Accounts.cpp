#include "Accounts.h"

#include "Crypto.h"
#include "Http.h"
#include "Rules.h"

namespace ksrv {
namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::int64_t kDayMs = 24 * kHourMs;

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

struct Account {
    std::string id, passwordHash, displayName;
};

json logIn(const Call& call) {
    const Service& service = call.service;
    const std::string email = asciiLower(needText(call.body, "Email"));
    const auto password = optionalText(call.body, "Password");
    const auto deviceToken = optionalText(call.body, "DeviceToken");
    if (!password && !deviceToken) throw invalidRequest("The field Password is missing.");
    bool wantProfile = false;
    if (const json* info = optionalObject(call.body, "InfoRequestParameters"))
        wantProfile = optionalBool(*info, "GetPlayerProfile").value_or(false);
    const std::string address = call.request.remote_addr;
    const std::int64_t now = service.nowMs();
    const std::int64_t windowStart = now - service.settings.loginWindowMinutes * kMinuteMs;

    std::optional<Account> account;
    service.db->transaction([&](Transaction& tx) {
        const auto byEmail = tx.query("SELECT COUNT(*) FROM login_failures WHERE email = ? AND failed_at > ?",
                                      {email, windowStart});
        const auto byAddress = tx.query("SELECT COUNT(*) FROM login_failures WHERE address = ? AND failed_at > ?",
                                        {address, windowStart});
        if (numberOf(byEmail[0][0]) >= service.settings.loginFailuresPerEmail ||
            numberOf(byAddress[0][0]) >= service.settings.loginFailuresPerAddress)
            throw ApiError(429, "TooManyAttempts", "Too many failed log-ins. Please try again later.");
        const auto rows = tx.query("SELECT id, password_hash, display_name FROM players WHERE email = ?", {email});
        if (!rows.empty()) account = Account{textOf(rows[0][0]), textOf(rows[0][1]), textOf(rows[0][2])};
    });

    // The slow password check runs outside any transaction.
    bool accepted = account && (!password || passwordMatches(account->passwordHash, *password));
    json answer;
    service.db->transaction([&](Transaction& tx) {
        if (accepted && deviceToken) {
            accepted = !tx.query("SELECT 1 FROM device_tokens WHERE token_hash = ? AND player_id = ? AND expires_at > ?",
                                 {service.tokenHash(*deviceToken), account->id, now})
                            .empty();
        }
        if (!accepted) {
            tx.execute("DELETE FROM login_failures WHERE failed_at <= ?", {windowStart});
            tx.execute("INSERT INTO login_failures (id, email, address, failed_at) VALUES (?, ?, ?, ?)",
                       {randomHex(16), email, address, now});
            return;
        }
        tx.execute("DELETE FROM login_failures WHERE email = ?", {email});
        answer = {{"PlayerId", account->id},
                  {"SessionTicket", issueSession(tx, service, account->id)},
                  {"DeviceToken", password ? issueDeviceToken(tx, service, account->id) : *deviceToken}};
        if (wantProfile)
            answer["InfoResultPayload"] = {
                {"PlayerProfile", {{"PlayerId", account->id}, {"DisplayName", account->displayName}}}};
    });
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

void endSignIns(Transaction& tx, const std::string& playerId) {
    tx.execute("DELETE FROM sessions WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM device_tokens WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM social_codes WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM social_tokens WHERE player_id = ?", {playerId});
}

void addAccountRoutes(httplib::Server& server, Service& service) {
    postJson(server, service, "/register", Access::Open, registerPlayer);
    postJson(server, service, "/login", Access::Open, logIn);
    postJson(server, service, "/display-name", Access::Player, setDisplayName);
    postJson(server, service, "/player/delete", Access::Player, deletePlayer);
}

}  // namespace ksrv
