#include "Accounts.h"

#include "Crypto.h"
#include "Http.h"
#include "Leaderboard.h"
#include "Limits.h"
#include "Rules.h"
#include "Schema.h"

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
    // A player keeps a few devices signed in; a new one past them ends the oldest.
    tx.execute("DELETE FROM device_tokens WHERE player_id = ? AND token_hash NOT IN (SELECT token_hash FROM "
               "device_tokens WHERE player_id = ? ORDER BY expires_at DESC, token_hash LIMIT ?)",
               {playerId, playerId, static_cast<std::int64_t>(service.settings.deviceTokensPerAccount)});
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
            takeAddressAllowance(tx, call.service, "register", call.request.remote_addr,
                                 call.service.settings.registrationsPerAddress);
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
    json answer;
    auto signedIn = [&](Transaction& tx, const std::string& playerId, const std::string& displayName) {
        answer = {{"PlayerId", playerId},
                  {"SessionTicket", issueSession(tx, service, playerId)},
                  {"DeviceToken", password ? issueDeviceToken(tx, service, playerId) : *deviceToken}};
        if (wantProfile)
            answer["InfoResultPayload"] = {{"PlayerProfile", {{"PlayerId", playerId}, {"DisplayName", displayName}}}};
    };

    if (!password) {
        // A device token is checked on its own: failed passwords never hold it up (nor can a
        // guess of its 32 random bytes hope to land).
        bool accepted = false;
        service.db->transaction([&](Transaction& tx) {
            const auto rows = tx.query(
                "SELECT p.id, p.display_name FROM device_tokens d JOIN players p ON p.id = d.player_id "
                "WHERE d.token_hash = ? AND p.email = ? AND d.expires_at > ?",
                {service.tokenHash(*deviceToken), email, now});
            if (rows.empty()) return;
            accepted = true;
            signedIn(tx, textOf(rows[0][0]), textOf(rows[0][1]));
        });
        if (!accepted) throw ApiError(401, "InvalidCredentials", "Invalid e-mail address or password.");
        return answer;
    }

    const LogInAttempt attempt = countLogInAttempt(service, email, call.request.remote_addr);
    // The slow password check runs outside any transaction, as long for an unknown e-mail.
    bool accepted = passwordOfAttempt(attempt, *password);
    if (accepted) {
        // A hash made with older limits is made anew, with today's, while the password is at hand.
        const std::string newHash = passwordNeedsNewHash(attempt.passwordHash) ? hashPassword(*password) : "";
        service.db->transaction([&](Transaction& tx) {
            accepted = acceptLogInAttempt(tx, service, attempt, email);
            if (!accepted) return;
            if (!newHash.empty())
                tx.execute("UPDATE players SET password_hash = ? WHERE id = ?", {newHash, attempt.playerId});
            signedIn(tx, attempt.playerId, attempt.displayName);
        });
    }
    if (!accepted) throw ApiError(401, "InvalidCredentials", "Invalid e-mail address or password.");
    return answer;
}

// A log-in with a password checks it on the password threads; one with a device token (the
// log-in a player makes every day) needs no hash, and is answered with the light routes.
Cost logInCost(const Request& request) {
    const json body = json::parse(request.body, nullptr, false);
    return body.is_object() && body.contains("Password") && body["Password"].is_string() ? Cost::Password : Cost::Light;
}

json logOut(const Call& call) {
    const auto deviceToken = optionalText(call.body, "DeviceToken");
    call.asPlayer([&](Transaction& tx) {
        tx.execute("DELETE FROM sessions WHERE token_hash = ? AND player_id = ?",
                   {call.service.tokenHash(bearerToken(call.request)), call.playerId});
        if (deviceToken)
            tx.execute("DELETE FROM device_tokens WHERE token_hash = ? AND player_id = ?",
                       {call.service.tokenHash(*deviceToken), call.playerId});
    });
    return json::object();
}

json setDisplayName(const Call& call) {
    const std::string name = needText(call.body, "DisplayName");
    checkDisplayName(name);
    try {
        call.asPlayer([&](Transaction& tx) {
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
    call.asPlayer([&](Transaction& tx) { deletePlayerRows(tx, call.service, call.playerId); });
    return json::object();
}

}  // namespace

LogInAttempt countLogInAttempt(const Service& service, const std::string& email, const std::string& address) {
    const ServerSettings& limits = service.settings;
    const std::int64_t now = service.nowMs();
    const std::int64_t windowStart = loginWindowStart(service);
    // Checking the counts and counting this attempt are one step: the attempt is recorded as
    // a failure before the password is looked at, and taken back if it succeeds. A burst,
    // on one server or several, so never gets more tries than the limit.
    LogInAttempt attempt;
    attempt.id = randomHex(16);
    const ApiError tooMany(429, "TooManyAttempts", "Too many failed log-ins. Please try again later.");
    // Bookkeeping: its commit does not wait for the disk, so the e-mail's and the address's
    // lock rows are held for the few statements below and no longer; log-ins from one
    // address (many players behind one network) follow each other that quickly.
    service.db->bookkeeping([&](Transaction& tx) {
        // Always the e-mail first, then the address, so two attempts never wait on each other in a circle.
        lockBucket(tx, "email", email, now);
        lockBucket(tx, "address", address, now);
        const auto counts = tx.query(
            "SELECT (SELECT COUNT(*) FROM login_failures WHERE email = ? AND address = ? AND counts_for_email = 1 AND "
            "failed_at > ?), (SELECT COUNT(*) FROM login_failures WHERE address = ? AND failed_at > ?), "
            "(SELECT COUNT(*) FROM login_failures WHERE email = ? AND counts_for_email = 1 AND failed_at > ?), "
            "(SELECT MAX(failed_at) FROM login_failures WHERE email = ? AND counts_for_email = 1 AND failed_at > ?)",
            {email, address, windowStart, address, windowStart, email, windowStart, email, windowStart});
        if (numberOf(counts[0][0]) >= limits.loginFailuresPerEmail ||
            numberOf(counts[0][1]) >= limits.loginFailuresPerAddress)
            throw tooMany;
        // Many addresses at one e-mail slow it down to an attempt every few seconds, and no
        // further: its owner still gets in.
        if (numberOf(counts[0][2]) >= limits.loginFailuresSlowing &&
            numberOf(counts[0][3]) > now - limits.loginSlowSeconds * 1000)
            throw tooMany;
        // Rows a window older than any that counts: well clear of those a success forgives
        // at this moment, so the two never wait on each other's rows.
        tx.execute("DELETE FROM login_failures WHERE failed_at <= ?", {windowStart - (now - windowStart)});
        tx.execute("INSERT INTO login_failures (id, email, address, failed_at) VALUES (?, ?, ?, ?)",
                   {attempt.id, email, address, now});
        const auto rows =
            tx.query("SELECT id, password_hash, display_name, credential_gen FROM players WHERE email = ?", {email});
        if (rows.empty()) return;
        attempt.found = true;
        attempt.playerId = textOf(rows[0][0]);
        attempt.passwordHash = textOf(rows[0][1]);
        attempt.displayName = textOf(rows[0][2]);
        attempt.generation = numberOf(rows[0][3]);
    });
    return attempt;
}

bool passwordOfAttempt(const LogInAttempt& attempt, const std::string& password) {
    if (attempt.found) return passwordMatches(attempt.passwordHash, password);
    passwordCheckWithoutAccount(password);
    return false;
}

bool acceptLogInAttempt(Transaction& tx, const Service& service, const LogInAttempt& attempt, const std::string& email) {
    // Holds the player's row to the end: a new password or a deletion either went before
    // (and the generation moved, or the row is gone) or waits for this log-in and ends what it issues.
    if (tx.execute("UPDATE players SET credential_gen = credential_gen WHERE id = ? AND credential_gen = ?",
                   {attempt.playerId, attempt.generation}) != 1)
        return false;
    tx.execute("DELETE FROM login_failures WHERE id = ?", {attempt.id});
    forgiveFailedLogIns(tx, service, email);
    return true;
}

void deletePlayerRows(Transaction& tx, const Service& service, const std::string& playerId) {
    // The row first: a log-in or a write waiting on it finds it gone.
    tx.execute("DELETE FROM players WHERE id = ?", {playerId});
    std::vector<StatisticMove> gone;
    for (const auto& row : tx.query("SELECT stat_name, stat_value FROM player_statistics WHERE player_id = ?", {playerId}))
        gone.push_back({textOf(row[0]), numberOf(row[1]), std::nullopt});
    countStatisticMoves(tx, gone);
    for (const std::string& table : tablesWithPlayerColumn(tx, service.db->engine()))
        tx.execute("DELETE FROM \"" + table + "\" WHERE player_id = ?", {playerId});
}

bool lockPlayer(Transaction& tx, const std::string& playerId) {
    return tx.execute("UPDATE players SET credential_gen = credential_gen WHERE id = ?", {playerId}) == 1;
}

void forgiveFailedLogIns(Transaction& tx, const Service& service, const std::string& email) {
    // The rows stay, so the client addresses they came from keep their counts.
    tx.execute("UPDATE login_failures SET counts_for_email = 0 WHERE email = ? AND counts_for_email = 1 AND failed_at > ?",
               {email, loginWindowStart(service)});
}

void endSignIns(Transaction& tx, const std::string& playerId) {
    tx.execute("UPDATE players SET credential_gen = credential_gen + 1 WHERE id = ?", {playerId});
    tx.execute("DELETE FROM sessions WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM device_tokens WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM social_codes WHERE player_id = ?", {playerId});
    tx.execute("DELETE FROM social_tokens WHERE player_id = ?", {playerId});
}

void addAccountRoutes(Router& server, Service& service) {
    postJson(server, service, "/register", Access::Open, registerPlayer, Cost::Password);
    postJson(server, service, "/login", Access::Open, logIn, logInCost);
    postJson(server, service, "/logout", Access::Player, logOut);
    postJson(server, service, "/display-name", Access::Player, setDisplayName);
    postJson(server, service, "/player/delete", Access::Player, deletePlayer);
}

}  // namespace ksrv
