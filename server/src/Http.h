#pragma once
// The pieces every JSON route shares: the title check, the body, the ticket, the error replies.
#include "Router.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "Database.h"
#include "Service.h"

namespace ksrv {

using nlohmann::json;

// A refusal the player sees: the status, the code and the message the game shows.
struct ApiError : std::runtime_error {
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status(status), code(std::move(code)) {}
    int status;
    std::string code;
};

ApiError invalidRequest(const std::string& message);  // 400 InvalidRequest
// Text with a NUL character in it is refused wherever it comes in: no engine keeps it whole.
bool holdsNul(const std::string& text);
ApiError nulInText();  // 400 InvalidRequest

struct Call {
    const Request& request;
    const json& body;
    Service& service;
    // The ticket's owner on authorised routes, once read() or asPlayer() checked it; else empty.
    mutable std::string playerId;

    // Every authorised route does its work in one of these two, and in one transaction in
    // all: the ticket is checked first in it (401 NotAuthenticated when it has ended).
    // One that only reads.
    void read(const std::function<void(Transaction&)>& work) const;
    // One that writes for the player: it holds the player's row first, so nothing lands
    // after a deletion (or once the ticket is gone).
    void asPlayer(const std::function<void(Transaction&)>& write) const;
};

// The ticket of an Authorization: Bearer header, or "".
std::string bearerToken(const Request& request);

enum class Access { Open, Player };

// POST /v1/titles/{title}<route> with a JSON object body, answered with a JSON object.
void postJson(Router& server, Service& service, const std::string& route, Access access,
              std::function<json(const Call&)> handler, Cost cost = Cost::Light);
// The same, with a cost told from each request.
void postJson(Router& server, Service& service, const std::string& route, Access access,
              std::function<json(const Call&)> handler, CostOf cost);

// Matches a route under the title; the title is the first capture.
std::string titlePattern(const std::string& route);
// Refuses a title the server is not configured for.
void checkTitle(const Request& request, const Service& service);

void sendJson(Response& response, int status, const json& body);
void sendError(Response& response, const ApiError& error);
// 503 with Retry-After: every password thread is busy.
void sendBusy(Response& response);

// Fields of a request body; a missing or mistyped one is a 400 that names it.
std::string needText(const json& body, const char* field);
std::optional<std::string> optionalText(const json& body, const char* field);
std::int64_t needInteger(const json& body, const char* field);
std::optional<std::int64_t> optionalInteger(const json& body, const char* field);
std::optional<bool> optionalBool(const json& body, const char* field);
const json* optionalObject(const json& body, const char* field);

}  // namespace ksrv
