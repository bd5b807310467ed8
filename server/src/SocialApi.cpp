// The signed-in account, its picture, posts and the public timeline.
#include <random>

#include "Accounts.h"
#include "AvatarPicture.h"
#include "Crypto.h"
#include "Database.h"
#include "RequestLog.h"
#include "ResetPage.h"
#include "Rules.h"
#include "Social.h"
#include "SocialAccess.h"

namespace ksrv {

namespace {

using namespace social;

constexpr std::size_t kMaxPostCharacters = 500;
constexpr int kTimelineDefault = 20, kTimelineMost = 40;

struct Player {
    std::string id, email, displayName;
    std::int64_t createdAt = 0;
};

std::optional<Player> findPlayer(Service& service, const std::string& id) {
    std::optional<Player> player;
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query("SELECT email, display_name, created_at FROM players WHERE id = ?", {id});
        if (!rows.empty()) player = Player{id, textOf(rows[0][0]), textOf(rows[0][1]), numberOf(rows[0][2])};
    });
    return player;
}

json accountOf(const Service& service, const Player& p) {
    return accountJson(service, p.id, p.email, p.displayName, p.createdAt);
}

// A post's text as the network shows it: HTML paragraphs, links made clickable.
std::string postHtml(const std::string& text) {
    std::string html = "<p>";
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t link = std::min(text.find("https://", at), text.find("http://", at));
        const std::size_t plainEnd = link == std::string::npos ? text.size() : link;
        for (std::size_t i = at; i < plainEnd; ++i)
            html += text[i] == '\n' ? std::string("<br>") : htmlEscape(std::string(1, text[i]));
        if (link == std::string::npos) break;
        std::size_t end = text.find_first_of(" \n\t\"<>", link);
        if (end == std::string::npos) end = text.size();
        const std::string url = htmlEscape(text.substr(link, end - link));
        html += "<a href=\"" + url + "\" rel=\"nofollow noopener noreferrer\" target=\"_blank\">" + url + "</a>";
        at = end;
    }
    return html + "</p>";
}

json statusJson(const Service& service, std::int64_t id, const std::string& text, const std::string& visibility,
                std::int64_t createdAt, const Player& author) {
    const json account = accountOf(service, author);
    const std::string url = account["url"].get<std::string>() + "/" + std::to_string(id);
    return {{"id", std::to_string(id)},
            {"created_at", utcTime(createdAt)},
            {"uri", url},
            {"url", url},
            {"visibility", visibility},
            {"sensitive", false},
            {"spoiler_text", ""},
            {"content", postHtml(text)},
            {"account", account},
            {"media_attachments", json::array()},
            {"mentions", json::array()},
            {"tags", json::array()},
            {"emojis", json::array()},
            {"replies_count", 0},
            {"reblogs_count", 0},
            {"favourites_count", 0},
            {"in_reply_to_id", nullptr},
            {"reblog", nullptr},
            {"card", nullptr},
            {"language", "en"}};
}

// Ids that sort by time, like the network's: milliseconds, then 16 random bits.
std::int64_t newPostId(const Service& service) {
    const std::string bits = randomHex(2);
    return service.nowMs() * 65536 + std::stoll(bits, nullptr, 16);
}

void verifyCredentials(const Request& request, Response& response, Service& service) {
    const TokenOwner owner = tokenOwner(request, service, "read:accounts");
    const auto player = findPlayer(service, owner.playerId);
    if (!player) throw Refusal{401, "The access token is invalid", ""};
    json account = accountOf(service, *player);
    account["source"] = {{"privacy", "public"}, {"sensitive", false}, {"language", "en"}, {"note", ""},
                         {"fields", json::array()}};
    sendJson(response, 200, account);
}

void avatar(const Request& request, Response& response, Service& service) {
    const auto player = findPlayer(service, request.matches[1]);
    if (!player) throw Refusal{404, "Record not found", ""};
    response.set_header("Cache-Control", "public, max-age=300");
    const std::vector<unsigned char> png = avatarPng(player->id, shownName(player->email, player->displayName));
    response.set_content(std::string(png.begin(), png.end()), "image/png");
}

void postStatus(const Request& request, Response& response, Service& service) {
    const TokenOwner owner = tokenOwner(request, service, "write:statuses");
    const json body = jsonBody(request);
    const std::string text = param(request, body, "status").value_or("");
    if (text.empty()) throw Refusal{422, "Validation failed: Text can't be blank", ""};
    if (codePoints(text) > kMaxPostCharacters)
        throw Refusal{422, "Validation failed: Text character limit of 500 exceeded", ""};
    std::string visibility = param(request, body, "visibility").value_or("public");
    if (visibility != "public" && visibility != "unlisted" && visibility != "private" && visibility != "direct")
        throw Refusal{422, "Validation failed: Visibility is not included in the list", ""};
    const auto author = findPlayer(service, owner.playerId);
    if (!author) throw Refusal{401, "The access token is invalid", ""};
    const std::int64_t id = newPostId(service);
    const std::int64_t now = service.nowMs();
    service.db->transaction([&](Transaction& tx) {
        if (!lockPlayer(tx, owner.playerId)) throw Refusal{401, "The access token is invalid", ""};
        tx.execute("INSERT INTO social_statuses (id, player_id, content, visibility, created_at) VALUES (?, ?, ?, ?, ?)",
                   {id, owner.playerId, text, visibility, now});
    });
    sendJson(response, 200, statusJson(service, id, text, visibility, now, *author));
}

void publicTimeline(const Request& request, Response& response, Service& service) {
    int limit = kTimelineDefault;
    std::int64_t before = INT64_MAX;
    try {
        if (request.has_param("limit")) limit = std::clamp(std::stoi(request.get_param_value("limit")), 1, kTimelineMost);
        if (request.has_param("max_id")) before = std::stoll(request.get_param_value("max_id"));
    } catch (const std::exception&) {
        throw Refusal{400, "limit and max_id must be numbers", ""};
    }
    json statuses = json::array();
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query(
            "SELECT s.id, s.content, s.visibility, s.created_at, p.id, p.email, p.display_name, p.created_at "
            "FROM social_statuses s JOIN players p ON p.id = s.player_id "
            "WHERE s.visibility = 'public' AND s.id < ? ORDER BY s.id DESC LIMIT ?",
            {before, static_cast<std::int64_t>(limit)});
        for (const SqlRow& r : rows)
            statuses.push_back(statusJson(service, numberOf(r[0]), textOf(r[1]), textOf(r[2]), numberOf(r[3]),
                                          Player{textOf(r[4]), textOf(r[5]), textOf(r[6]), numberOf(r[7])}));
    });
    sendJson(response, 200, statuses);
}

}  // namespace

void addSocialApiRoutes(Router& server, Service& service) {
    auto route = [&service](void (*handler)(const Request&, Response&, Service&)) {
        return [&service, handler](const Request& request, Response& response) {
            answer(response, [&] { handler(request, response, service); });
        };
    };
    server.Get("/api/v1/accounts/verify_credentials", route(verifyCredentials));
    server.Get(R"(/avatars/([0-9a-f]{1,64})\.png)", route(avatar));
    server.Post("/api/v1/statuses", route(postStatus));
    server.Get("/api/v1/timelines/public", route(publicTimeline));
}

}  // namespace ksrv
