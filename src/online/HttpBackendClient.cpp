/*
 * Turns each backend call into a JSON POST under the title's path and the worker's reply into
 * either the caller's success handler or one failure with a message, a code and a status. The
 * public calls build a body and an answer function and pass both to send; the sign-in calls go
 * through signIn, which stores the session ticket. deliver picks the handler that runs. Authorised
 * calls carry that ticket, so a sign-in has to succeed first for them to go out with one; answers
 * still in flight share the ticket by pointer.
 */
#include "online/HttpBackendClient.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>
#include "platform/core/Runtime.h"
#include "platform/net/UrlText.h"

using nlohmann::json;

namespace {

// Text typed by the player may hold broken UTF-8: it goes out replaced, never as an exception.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Null stands for a missing key and for a value of another type alike. The pointer aims into j, so
// it must not outlive that document.
const std::string* stringAt(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::optional<int> intAt(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // Read wide and then clamped, so an oversized score stays at the limit and does not wrap:
    // 3000000000 becomes 2147483647. A fraction such as 1.5 was already refused above.
    std::int64_t v = it->get<std::int64_t>();
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// An empty array and a missing one both return no rows; readable tells them apart, since only the
// missing one makes the request fail.
BackendClient::Entries entriesOf(const json& j, bool& readable) {
    BackendClient::Entries out;
    auto it = j.find("Leaderboard");
    readable = it != j.end() && it->is_array();
    if (!readable) return out;
    for (const json& e : *it) {
        // One malformed row is skipped and the rest of the list is kept.
        if (!e.is_object()) continue;
        LeaderboardEntry row;
        // Missing or negative positions are held at 0, so a rank shown is at least 1.
        row.position = std::max(0, intAt(e, "Position").value_or(0));  // from 0; shown plus one
        row.statValue = intAt(e, "StatValue").value_or(0);
        if (auto* name = stringAt(e, "DisplayName")) row.displayName = *name;
        if (auto* id = stringAt(e, "PlayerId")) row.playerId = *id;
        out.push_back(std::move(row));
    }
    return out;
}

// The answer of either leaderboard request.
auto listed(std::function<void(const BackendClient::Entries&)> ok) {
    // The returned bool goes back to deliver: false runs the failure handler, and ok has not been
    // called then.
    return [ok = std::move(ok)](const json& j) {
        bool readable = false;
        BackendClient::Entries entries = entriesOf(j, readable);
        if (readable && ok) ok(entries);
        return readable;
    };
}

// A server's message is shown on a panel and logged: a few lines at most, cut between characters.
std::string shortened(const std::string& message) {
    constexpr std::size_t kMaxBytes = 300;
    if (message.size() <= kMaxBytes) return message;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to that
    // character's first byte. With a three-byte character at bytes 299 to 301, cut goes from 300
    // to 299 and the whole character is left out.
    std::size_t cut = kMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return message.substr(0, cut) + "...";
}

}  // namespace

HttpBackendClient::HttpBackendClient(std::string baseUrl, std::string titleId)
    : baseUrl_(std::move(baseUrl)), worker_(kConnectTimeoutMs, kRequestTimeoutMs, kMaxReplyBytes) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    // Routes begin with a slash, which is why trailing ones were stripped from the base. Escaping
    // the title keeps a slash or space in it from changing the path.
    titlePath_ = "/v1/titles/" + kv::percentEncoded(titleId);
}

HttpBackendClient::~HttpBackendClient() = default;

// Also used for a 200 whose JSON lacks what the request needs, so the text can name HTTP 200.
std::string HttpBackendClient::unreadableReply(long status) {
    // A server or the balancer before it turning requests away for a while.
    if (status == 503) return "The game server is busy. Please try again shortly.";
    return "The game server answered with an error (HTTP " + std::to_string(status) + ").";
}

bool HttpBackendClient::waitForAnswers() { return worker_.waitForAnswers(); }

// ------------------------------------------------------------------ sending

void HttpBackendClient::send(const std::string& route, const json& body, bool authorised, Answer ok, Failure fail) {
    // With no runtime there is no main thread to answer on: fail runs at once, before send
    // returns, with status 0.
    if (!kv::Runtime::hasCurrent()) {
        if (fail) fail({kUnreachable, "", 0});
        return;
    }
    HttpWorker::Request request;
    request.url = baseUrl_ + titlePath_ + route;
    request.body = dumped(body);
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    // A copy of the ticket as it is now, which deliver later compares with the current one. When
    // signed out it is empty, and the request still goes, without the header.
    const std::string sentWith = authorised ? *ticket_ : std::string();
    if (!sentWith.empty()) request.headers.push_back("Authorization: Bearer " + sentWith);
    // The handler holds the shared ticket and not this, so it does not depend on the client's own
    // members.
    worker_.send(std::move(request), kv::Runtime::current(),
                 [ok = std::move(ok), fail = std::move(fail), ticket = ticket_, sentWith](const HttpWorker::Reply& reply) {
                     deliver(reply, ok, fail, *ticket, sentWith);
                 });
}

// Runs exactly one outcome per reply. A 401 clears the ticket only if it is still the one sent:
// when the player has signed in again meanwhile, a late refusal of the old session leaves the new
// one alone.
void HttpBackendClient::deliver(const HttpWorker::Reply& reply, const Answer& ok, const Failure& fail,
                                std::string& ticket, const std::string& sentWith) {
    auto failed = [&](BackendError e) {
        if (fail) fail(e);
    };
    if (!reply.answered) return failed({kUnreachable, "", 0});
    // Parsing without exceptions: a body that is not JSON gives a value that is no object and ends
    // as an unreadable reply.
    json j = json::parse(reply.body, nullptr, false);
    const int status = static_cast<int>(reply.status);
    if (reply.status == 200 && j.is_object()) {
        // A request without an answer function succeeds on any JSON object.
        if (!ok || ok(j)) return;
        return failed({unreadableReply(reply.status), "", status});
    }
    // An ended session: the player is signed out until the next sign-in.
    if (reply.status == 401 && !sentWith.empty() && ticket == sentWith) ticket.clear();
    // The message decides whether this is the backend's own error; the code is optional and left
    // empty when absent.
    const std::string* message = j.is_object() ? stringAt(j, "ErrorMessage") : nullptr;
    if (!message) return failed({unreadableReply(reply.status), "", status});
    const std::string* code = stringAt(j, "Error");
    failed({shortened(*message), code ? *code : "", status});
}

// ------------------------------------------------------------------ the requests

void HttpBackendClient::signIn(const std::string& route, const json& body, LoggedIn ok, Failure fail) {
    send(route, body, false,
         [ticket = ticket_, ok = std::move(ok)](const json& j) {
             const std::string* session = stringAt(j, "SessionTicket");
             const std::string* player = stringAt(j, "PlayerId");
             // Checked before anything is stored, so an incomplete answer fails and leaves the
             // earlier ticket in place.
             if (!session || session->empty() || !player) return false;
             BackendLogin login;
             login.playerId = *player;
             if (auto* token = stringAt(j, "DeviceToken")) login.deviceToken = *token;
             if (auto* name = stringAt(j, "DisplayName")) login.displayName = *name;
             // A name in the profile replaces the top-level one read above.
             auto payload = j.find("InfoResultPayload");
             if (payload != j.end() && payload->is_object()) {
                 auto profile = payload->find("PlayerProfile");
                 if (profile != payload->end() && profile->is_object())
                     if (auto* name = stringAt(*profile, "DisplayName")) login.displayName = *name;
             }
             *ticket = *session;
             // The ticket is already stored here, so the handler can send authorised requests
             // straight away.
             if (ok) ok(login);
             return true;
         },
         std::move(fail));
}

void HttpBackendClient::registerWithEmail(const std::string& email, const std::string& password, LoggedIn ok,
                                          Failure fail) {
    signIn("/register", {{"Email", email}, {"Password", password}, {"RequireBothUsernameAndEmail", false}},
           std::move(ok), std::move(fail));
}

void HttpBackendClient::loginWithEmail(const std::string& email, const std::string& password, bool wantProfile,
                                       LoggedIn ok, Failure fail) {
    signIn("/login",
           {{"Email", email}, {"Password", password}, {"InfoRequestParameters", {{"GetPlayerProfile", wantProfile}}}},
           std::move(ok), std::move(fail));
}

void HttpBackendClient::loginWithDeviceToken(const std::string& email, const std::string& deviceToken,
                                             bool wantProfile, LoggedIn ok, Failure fail) {
    signIn("/login",
           {{"Email", email},
            {"DeviceToken", deviceToken},
            {"InfoRequestParameters", {{"GetPlayerProfile", wantProfile}}}},
           std::move(ok), std::move(fail));
}

namespace {
// A request whose answer carries nothing the game reads.
auto done(BackendClient::Done ok) {
    // The contents are ignored, but deliver still asks for a 200 with a JSON object: an empty body
    // is a failure.
    return [ok = std::move(ok)](const json&) {
        if (ok) ok();
        return true;
    };
}
}  // namespace

void HttpBackendClient::sendRecoveryEmail(const std::string& email, const std::string& titleId, Done ok,
                                          Failure fail) {
    // Sent without a ticket, so it works while signed out.
    send("/recovery", {{"Email", email}, {"TitleId", titleId}}, false, done(std::move(ok)), std::move(fail));
}

void HttpBackendClient::updateUserData(const UserData& data, Done ok, Failure fail) {
    send("/data/update", {{"Data", data}}, true, done(std::move(ok)), std::move(fail));
}

void HttpBackendClient::getUserData(std::function<void(const UserData&)> ok, Failure fail) {
    send("/data/get", json::object(), true,
         [ok = std::move(ok)](const json& j) {
             // A player with no data yet gets an empty map and a success. Values that are not
             // strings are left out.
             UserData data;
             auto it = j.find("Data");
             if (it != j.end() && it->is_object())
                 for (auto& [key, value] : it->items())
                     if (value.is_string()) data[key] = value.get<std::string>();
             if (ok) ok(data);
             return true;
         },
         std::move(fail));
}

void HttpBackendClient::updateStatistic(const std::string& name, int value, Done ok, Failure fail) {
    // The explicit array makes a list of one object:
    // {"Statistics":[{"StatisticName":"x","Value":5}]}.
    send("/statistics/update", {{"Statistics", json::array({{{"StatisticName", name}, {"Value", value}}})}}, true,
         done(std::move(ok)), std::move(fail));
}

void HttpBackendClient::getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                       std::function<void(const Entries&)> ok, Failure fail) {
    send("/leaderboard", {{"StatisticName", statistic}, {"StartPosition", startPosition}, {"MaxResultsCount", maxResults}},
         true,
         listed(std::move(ok)), std::move(fail));
}

void HttpBackendClient::getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                                   std::function<void(const Entries&)> ok, Failure fail) {
    send("/leaderboard/around", {{"StatisticName", statistic}, {"MaxResultsCount", maxResults}}, true,
         listed(std::move(ok)), std::move(fail));
}

void HttpBackendClient::updateDisplayName(const std::string& name, std::function<void(const std::string&)> ok,
                                          Failure fail) {
    send("/display-name", {{"DisplayName", name}}, true,
         [ok = std::move(ok)](const json& j) {
             // The handler gets the name the server answered with, which need not equal the one
             // sent; an answer without it fails.
             const std::string* shown = stringAt(j, "DisplayName");
             if (!shown) return false;
             if (ok) ok(*shown);
             return true;
         },
         std::move(fail));
}

void HttpBackendClient::deletePlayer(Done ok, Failure fail) {
    // The account is gone, and its session with it: the player is signed out at once.
    send("/player/delete", json::object(), true,
         [ticket = ticket_, ok = std::move(ok)](const json&) {
             // Cleared before ok runs, so isSignedIn() is already false inside the handler.
             ticket->clear();
             if (ok) ok();
             return true;
         },
         std::move(fail));
}
