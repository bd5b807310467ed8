/*
 * Gives JSON POST routes one shared path: postJson registers a handler, checks title, content
 * type, ticket and body in that order, calls the handler and turns its result or exception into a
 * JSON reply. A handler takes its fields from the body with the need and optional readers, and
 * does its database work through Call::read or Call::asPlayer, which check the ticket inside the
 * same transaction and fill in playerId. Refusals travel as thrown ApiErrors that postJson
 * catches, so helpers can throw from any depth.
 */
#include "Http.h"

#include <iostream>

#include "Accounts.h"
#include "Crypto.h"
#include "Database.h"

namespace ksrv {

namespace {

const ApiError kNotAuthenticated(401, "NotAuthenticated", "Your session has expired. Please log in again.");

// The hash of the request's ticket; 401 when it has none.
std::string ticketHash(const Call& call) {
    const std::string ticket = bearerToken(call.request);
    if (ticket.empty()) throw kNotAuthenticated;
    return call.service.tokenHash(ticket);
}

// Every text of a body, field names included, at any depth (a stack of its own: a body
// may nest thousands deep).
void refuseNul(const json& body) {
    std::vector<const json*> pending{&body};
    while (!pending.empty()) {
        const json& value = *pending.back();
        pending.pop_back();
        if (value.is_string() && holdsNul(value.get_ref<const std::string&>())) throw nulInText();
        if (value.is_array())
            for (const json& item : value) pending.push_back(&item);
        if (value.is_object())
            for (const auto& [key, item] : value.items()) {
                if (holdsNul(key)) throw nulInText();
                pending.push_back(&item);
            }
    }
}

json parseBody(const Request& request) {
    // With exceptions turned off, the parser returns a discarded value for bad JSON, which becomes
    // a 400 here rather than the 500 of an unexpected exception.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) throw invalidRequest("The request body is not valid JSON.");
    if (!body.is_object()) throw invalidRequest("The request body must be a JSON object.");
    refuseNul(body);
    return body;
}

// A field set to null counts as missing, so {"a": null} and {} read alike.
const json* field(const json& body, const char* name) {
    const auto it = body.find(name);
    return it == body.end() || it->is_null() ? nullptr : &*it;
}

ApiError mistyped(const char* name, const char* kind) {
    return invalidRequest(std::string("The field ") + name + " must be " + kind + ".");
}

template <typename T>
T present(const std::optional<T>& value, const char* name) {
    if (!value) throw invalidRequest(std::string("The field ") + name + " is missing.");
    return *value;
}

}  // namespace

// The scheme must match exactly: "Bearer abc" gives "abc", while "bearer abc", or "Bearer " with
// nothing after it, gives an empty text.
std::string bearerToken(const Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

// playerId is set before work runs, so work can use it. A ticket whose expires_at equals the
// current time is already refused.
void Call::read(const std::function<void(Transaction&)>& work) const {
    service.db->read([&](Transaction& tx) {
        const auto rows = tx.query("SELECT player_id FROM sessions WHERE token_hash = ? AND expires_at > ?",
                                   {ticketHash(*this), service.nowMs()});
        if (rows.empty()) throw kNotAuthenticated;
        playerId = textOf(rows[0][0]);
        work(tx);
    });
}

// Setting credential_gen to itself changes no value, but as a write it makes the database hold the
// row until the transaction ends. RETURNING then gives the id, or no row when the ticket has
// ended.
void Call::asPlayer(const std::function<void(Transaction&)>& write) const {
    service.db->transaction([&](Transaction& tx) {
        // The ticket's player, held: a player deleted meanwhile has no row and no ticket.
        const auto rows = tx.query("UPDATE players SET credential_gen = credential_gen WHERE id = (SELECT player_id "
                                   "FROM sessions WHERE token_hash = ? AND expires_at > ?) RETURNING id",
                                   {ticketHash(*this), service.nowMs()});
        if (rows.empty()) throw kNotAuthenticated;
        playerId = textOf(rows[0][0]);
        write(tx);
    });
}

ApiError invalidRequest(const std::string& message) { return ApiError(400, "InvalidRequest", message); }

bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

ApiError nulInText() { return invalidRequest("Text in a request must not hold a NUL character."); }

std::string titlePattern(const std::string& route) { return "/v1/titles/([^/]+)" + route; }

void checkTitle(const Request& request, const Service& service) {
    // matches[0] is the whole match and matches[1] the title, so fewer than two entries means no
    // title was captured.
    if (request.matches.size() < 2 || request.matches[1] != service.settings.titleId)
        throw ApiError(404, "UnknownTitle", "This game is not served here.");
}

void sendJson(Response& response, int status, const json& body) {
    response.status = status;
    // dump() throws on text that is not valid UTF-8; inside postJson that turns a 200 into the 500
    // reply.
    response.set_content(body.dump(), "application/json");
}

void sendError(Response& response, const ApiError& error) {
    sendJson(response, error.status, {{"Error", error.code}, {"ErrorMessage", error.what()}});
}

void postJson(Router& server, Service& service, const std::string& route, Access access,
              std::function<json(const Call&)> handler, Cost cost) {
    postJson(server, service, route, access, std::move(handler), [cost](const Request&) { return cost; });
}

void postJson(Router& server, Service& service, const std::string& route, Access access,
              std::function<json(const Call&)> handler, CostOf cost) {
    server.Post(titlePattern(route), [&service, access, handler = std::move(handler)](const Request& request,
                                                                                      Response& response) {
        try {
            checkTitle(request, service);
            // A form a page of another site submits cannot set this type: no game route fires from one.
            if (request.get_header_value("Content-Type").rfind("application/json", 0) != 0)
                throw ApiError(415, "UnsupportedMediaType", "A request body must be JSON (Content-Type: application/json).");
            // No ticket at all needs no database to be refused.
            if (access == Access::Player && bearerToken(request).empty()) throw kNotAuthenticated;
            const json body = parseBody(request);
            // The Call refers to this request and body, so a handler must not keep it after it
            // returns.
            const Call call{request, body, service, {}};
            json answer = handler(call);
            // A route that did its work in neither is still refused without a live ticket.
            if (access == Access::Player && call.playerId.empty()) call.read([](Transaction&) {});
            // Sent last, after the ticket check: a handler's answer is dropped when the ticket
            // turns out to be dead.
            sendJson(response, 200, answer);
        } catch (const ApiError& error) {
            sendError(response, error);
        } catch (const PasswordsBusy&) {
            sendBusy(response);
        } catch (const std::exception& error) {
            // The cause goes to the server's error output; the player gets a general message.
            std::cerr << "korvalis-server: " << request.method << ' ' << request.path << " failed: " << error.what()
                      << std::endl;
            sendError(response, ApiError(500, "InternalError", "The game server had a problem. Please try again later."));
        }
    }, std::move(cost));
}

void sendBusy(Response& response) {
    sendError(response, ApiError(503, "ServerBusy", "The game server is busy. Please try again shortly."));
    response.set_header("Retry-After", "2");
}

// An empty text is present and passes; a missing or null field is what gets refused here.
std::string needText(const json& body, const char* name) { return present(optionalText(body, name), name); }

std::optional<std::string> optionalText(const json& body, const char* name) {
    const json* value = field(body, name);
    if (!value) return std::nullopt;
    if (!value->is_string()) throw mistyped(name, "a text");
    return value->get<std::string>();
}

std::int64_t needInteger(const json& body, const char* name) { return present(optionalInteger(body, name), name); }

std::optional<std::int64_t> optionalInteger(const json& body, const char* name) {
    const json* value = field(body, name);
    if (!value) return std::nullopt;
    // The parser stores non-negative integers as unsigned, up to 2^64 - 1. Casting
    // 9223372036854775808 (2^63) would give a negative number, so values above INT64_MAX are
    // refused. A value such as 3.0 is floating-point and is refused further down.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) throw mistyped(name, "a whole number");
        return static_cast<std::int64_t>(value->get<std::uint64_t>());
    }
    if (!value->is_number_integer()) throw mistyped(name, "a whole number");
    return value->get<std::int64_t>();
}

std::optional<bool> optionalBool(const json& body, const char* name) {
    const json* value = field(body, name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) throw mistyped(name, "true or false");
    return value->get<bool>();
}

// The result points into body and is valid as long as body is; a null pointer means the field is
// missing.
const json* optionalObject(const json& body, const char* name) {
    const json* value = field(body, name);
    if (value && !value->is_object()) throw mistyped(name, "an object");
    return value;
}

}  // namespace ksrv
