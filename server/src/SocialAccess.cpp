/*
 * Gives the social routes their common ground: parameters and tokens are read from the request,
 * and answers and failures leave as JSON. A route wrapped by apiRoute() runs inside answer(), so
 * the helpers simply throw a Refusal and leave the reply to it. A handler passes what jsonBody()
 * returns on to param(), which looks there before it looks at the request's own parameters.
 * tokenOwner() checks the bearer token against the database and the scopes the route needs.
 */
#include "SocialAccess.h"

#include <sodium.h>

#include <iostream>
#include <sstream>

#include "Crypto.h"
#include "Database.h"
#include "Http.h"
#include "RequestLog.h"
#include "Rules.h"

namespace ksrv::social {

namespace {
// Compared as whole words by knownScopes(): "write:accounts" is refused there, although covers()
// would let a granted "write" stand for it.
const Scopes kKnownScopes = {"read",           "write",         "follow",       "push",         "profile",
                             "read:accounts",  "read:statuses", "read:lists",   "read:filters", "read:notifications",
                             "write:statuses"};
}

namespace {

// The fields of a multipart/form-data body as a JSON object ("name[]" fields as arrays);
// files are not taken.
json multipartBody(const Request& request, const std::string& type) {
    const Refusal bad{400, "invalid_request", "The multipart body cannot be read."};
    // Searched in a lowercase copy but cut from the original, because the case of the boundary
    // itself matters.
    auto at = asciiLower(type).find("boundary=");
    if (at == std::string::npos) throw bad;
    std::string boundary = type.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    // 70 characters is the longest boundary the MIME standard allows.
    if (boundary.empty() || boundary.size() > 70) throw bad;
    const std::string& body = request.body;
    const std::string mark = "--" + boundary;
    json fields = json::object();
    std::size_t part = body.find(mark);
    if (part == std::string::npos) throw bad;
    // At the top of each round `part` stands on a mark; whatever precedes the first mark is
    // ignored.
    while (true) {
        part += mark.size();
        if (body.compare(part, 2, "--") == 0) break;  // the closing mark
        if (body.compare(part, 2, "\r\n") != 0) throw bad;
        const std::size_t headEnd = body.find("\r\n\r\n", part);
        // The line break before a mark belongs to the mark, so it is kept out of the value. An
        // empty value has headEnd + 4 equal to `next`, which is allowed; a head without its own
        // blank line is refused.
        const std::size_t next = body.find("\r\n" + mark, part);
        if (headEnd == std::string::npos || next == std::string::npos || headEnd + 4 > next) throw bad;
        const std::string head = body.substr(part + 2, headEnd - part - 2);
        const std::string value = body.substr(headEnd + 4, next - headEnd - 4);
        const std::string lower = asciiLower(head);
        const auto nameAt = lower.find("name=\"");
        // File parts are skipped without an error. The test for "filename=" also matters because
        // that word itself contains "name=".
        if (lower.find("content-disposition: form-data") != std::string::npos && nameAt != std::string::npos &&
            lower.find("filename=") == std::string::npos) {
            const std::size_t start = nameAt + 6, end = head.find('"', start);
            if (end == std::string::npos) throw bad;
            std::string name = head.substr(start, end - start);
            // Two fields "scopes[]" holding a and b become "scopes": ["a", "b"]. A plain name sent
            // twice keeps its last value, and if a plain field came first, bracketed ones of that
            // name are dropped.
            if (name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0) {
                name.resize(name.size() - 2);
                if (!fields.contains(name)) fields[name] = json::array();
                if (fields[name].is_array()) fields[name].push_back(value);
            } else {
                fields[name] = value;
            }
        }
        // Steps over the line break so that `part` is on the mark again.
        part = next + 2;
    }
    return fields;
}

}  // namespace

json jsonBody(const Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    if (asciiLower(type).rfind("multipart/form-data", 0) == 0) return multipartBody(request, type);
    if (type.rfind("application/json", 0) != 0) return json::object();
    // With exceptions switched off a syntax error gives a discarded value, so broken or empty JSON
    // is answered with a 400 instead of a 500.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw Refusal{400, "invalid_request", "The body is not a JSON object."};
    return body;
}

namespace {
// The body wins over the query. A name that is in the body with an unusable value, such as a
// number or null, gives nullopt and does not fall back to the query. ["read", "write"] becomes
// "read write".
std::optional<std::string> anyParam(const Request& request, const json& body, const char* name) {
    if (const auto it = body.find(name); it != body.end()) {
        if (it->is_string()) return it->get<std::string>();
        if (it->is_array()) {
            std::string joined;
            for (const json& item : *it) {
                if (!item.is_string()) return std::nullopt;
                joined += (joined.empty() ? "" : " ") + item.get<std::string>();
            }
            return joined;
        }
        return std::nullopt;
    }
    if (!request.has_param(name)) return std::nullopt;
    return request.get_param_value(name);
}
}  // namespace

std::optional<std::string> param(const Request& request, const json& body, const char* name) {
    auto value = anyParam(request, body, name);
    // No engine keeps a NUL character whole: refused as everywhere else.
    if (value && holdsNul(*value)) throw Refusal{400, "invalid_request", nulInText().what()};
    return value;
}

// The set sorts and drops repeats, so "write read read" comes back from scopeText() as "read
// write".
Scopes scopesOf(const std::string& text) {
    Scopes scopes;
    std::istringstream words(text);
    for (std::string word; words >> word;) scopes.insert(word);
    return scopes;
}

std::string scopeText(const Scopes& scopes) {
    std::string text;
    for (const std::string& s : scopes) text += (text.empty() ? "" : " ") + s;
    return text;
}

bool knownScopes(const Scopes& scopes) {
    for (const std::string& s : scopes)
        if (!kKnownScopes.count(s)) return false;
    // Asking for no scope at all is refused like an unknown one.
    return !scopes.empty();
}

bool covers(const Scopes& granted, const std::string& needed) {
    if (granted.count(needed)) return true;
    // "read:accounts" is also covered by its part before the colon, "read". It does not work the
    // other way: a granted "read:accounts" does not cover "read".
    const auto colon = needed.find(':');
    return colon != std::string::npos && granted.count(needed.substr(0, colon));
}

TokenOwner tokenOwner(const Request& request, Service& service, const std::string& needed) {
    // One refusal serves a missing header, an unknown token and an expired one, so the answer does
    // not tell them apart.
    const Refusal missing{401, "The access token is invalid", ""};
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "bearer ";  // the scheme's name in any case
    // The size test also refuses a header that holds the scheme and no token.
    if (header.size() <= prefix.size() || asciiLower(header.substr(0, prefix.size())) != prefix) throw missing;
    std::optional<TokenOwner> owner;
    service.db->transaction([&](Transaction& tx) {
        // A token outlives neither its account nor its app.
        const auto rows = tx.query(
            "SELECT t.player_id, t.client_id, t.scopes FROM social_tokens t JOIN players p ON p.id = t.player_id "
            "JOIN social_apps a ON a.client_id = t.client_id WHERE t.token_hash = ? AND t.created_at > ?",
            {service.tokenHash(header.substr(prefix.size())),
             service.nowMs() - service.settings.socialTokenDays * 24 * kHourMs});
        // The lookup goes by the token's hash and its age: with socialTokenDays at 30, a token
        // made 2,592,000,000 ms ago or earlier finds no row.
        if (!rows.empty()) owner = TokenOwner{textOf(rows[0][0]), textOf(rows[0][1]), scopesOf(textOf(rows[0][2]))};
    });
    if (!owner) throw missing;
    if (!needed.empty() && !covers(owner->scopes, needed))
        throw Refusal{403, "This action is outside the authorized scopes", ""};
    return *owner;
}

void sendJson(Response& response, int status, const json& body) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // Text that is not valid UTF-8 gets replacement characters; by default dump() would throw on
    // it.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

void sendRefusal(Response& response, const Refusal& refusal) {
    json body = {{"error", refusal.error}};
    if (!refusal.description.empty()) body["error_description"] = refusal.description;
    social::sendJson(response, refusal.status, body);
}

void withCors(Response& response) {
    // Tokens travel in a header, never in a cookie: any site's app may call the API.
    response.set_header("Access-Control-Allow-Origin", "*");
    response.set_header("Access-Control-Expose-Headers", "Link");
}

// Refusal is a plain struct, not a std::exception, so it needs its own clause. For other failures
// the details go to the server's error output and the client gets a fixed sentence.
void answer(Response& response, const std::function<void()>& route) {
    try {
        route();
    } catch (const Refusal& refusal) {
        sendRefusal(response, refusal);
    } catch (const PasswordsBusy&) {
        sendRefusal(response, {503, "The server is busy. Please try again shortly.", ""});
        response.set_header("Retry-After", "2");
    } catch (const std::exception& error) {
        std::cerr << "korvalis-server: a social route failed: " << error.what() << std::endl;
        sendRefusal(response, {500, "The server had a problem. Please try again later.", ""});
    }
}

Handler apiRoute(Service& service, RouteOfService route) {
    return [&service, route](const Request& request, Response& response) {
        // The CORS headers are added after answer() returns, so refusals carry them too and a
        // browser app can read the error. The handler keeps a reference to `service`, which must
        // outlive it.
        answer(response, [&] { route(request, response, service); });
        withCors(response);
    };
}

std::string shownName(const std::string& id, const std::string& displayName) {
    if (!displayName.empty()) return displayName;
    // A player who chose no name gets a handle made from the account's id, never from its e-mail.
    unsigned char digest[8];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(id.data()), id.size(), nullptr, 0);
    // The digest is read as one big number and reduced to 1000 through 9999, so the handle has
    // four digits: a remainder of 3821 gives "Gunner-4821". The same id gives the same handle, but
    // two players may share one.
    std::uint64_t number = 0;
    for (unsigned char b : digest) number = number * 256 + b;
    const std::string digits = std::to_string(1000 + number % 9000);
    return "Gunner-" + digits;
}

json accountJson(const Service& service, const std::string& id, const std::string& displayName,
                 std::int64_t createdAt) {
    const std::string base = service.baseUrl();
    // The profile page finds its player by these same 8 characters, so the two must change
    // together.
    const std::string username = "player" + id.substr(0, 8);
    const std::string avatar = base + "/avatars/" + id + ".png";
    // The counts are placeholders for clients that expect the fields; accountOf() in the social
    // API puts the real statuses_count in.
    return {{"id", id},
            {"username", username},
            {"acct", username},
            {"display_name", shownName(id, displayName)},
            {"locked", false},
            {"bot", false},
            {"created_at", utcTime(createdAt)},
            {"note", ""},
            {"url", base + "/@" + username},
            {"avatar", avatar},
            {"avatar_static", avatar},
            {"header", ""},
            {"header_static", ""},
            {"followers_count", 0},
            {"following_count", 0},
            {"statuses_count", 0},
            {"emojis", json::array()},
            {"fields", json::array()}};
}

}  // namespace ksrv::social
