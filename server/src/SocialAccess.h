#pragma once
// What the social routes share: reading form or JSON parameters, the scopes a
// token carries, the bearer token's owner, the answers in the network's shape.
#include "Router.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "Service.h"

namespace ksrv::social {

using nlohmann::json;

// A refusal in the network's shape: {"error": ...} with an OAuth code when there is one.
struct Refusal {
    int status;
    std::string error;        // the code, or the message for API routes
    std::string description;  // empty for API routes
};

// A parameter from the query, a form body or a JSON body; arrays of text join with spaces.
std::optional<std::string> param(const Request& request, const json& body, const char* name);
// A JSON body, or the fields of a multipart one; an empty object for any other body.
json jsonBody(const Request& request);

using Scopes = std::set<std::string>;
Scopes scopesOf(const std::string& text);  // space-separated
std::string scopeText(const Scopes& scopes);
// Every scope known here; an app or a sign-in asking for another one is refused.
bool knownScopes(const Scopes& scopes);
// Whether `granted` covers `needed` ("read" covers "read:accounts").
bool covers(const Scopes& granted, const std::string& needed);

struct TokenOwner {
    std::string playerId, clientId;
    Scopes scopes;
};
// The owner of the bearer token; a 401 when there is none, a 403 when its scopes lack `needed`
// (an empty `needed`: any scope will do).
TokenOwner tokenOwner(const Request& request, Service& service, const std::string& needed);

void sendJson(Response& response, int status, const json& body);
void sendRefusal(Response& response, const Refusal& refusal);
// The headers that let a browser app on another site read the API's answers.
void withCors(Response& response);

// Runs a route; a Refusal becomes its answer and any other failure a 500.
void answer(Response& response, const std::function<void()>& route);
// A route of the API: answered as above, readable by browser apps of any site.
using RouteOfService = void (*)(const Request&, Response&, Service&);
Handler apiRoute(Service& service, RouteOfService route);

// The account as the network shows it, for a player row (id, display name, created at).
json accountJson(const Service& service, const std::string& id, const std::string& displayName,
                 std::int64_t createdAt);
// The display name, or a handle such as "Gunner-4821" made from the id for a player without one.
std::string shownName(const std::string& id, const std::string& displayName);

}  // namespace ksrv::social
