// The signed-in account, its picture, posts and the public timeline.
#include <algorithm>
#include <map>
#include <random>

#include "Accounts.h"
#include "AvatarPicture.h"
#include "Crypto.h"
#include "Database.h"
#include "Http.h"
#include "RequestLog.h"
#include "ResetPage.h"
#include "Rules.h"
#include "Social.h"
#include "SocialAccess.h"

namespace ksrv {

namespace {

using namespace social;

// Compared with codePoints(), not with the size in bytes. The refusal in postStatus() spells the
// number out, so change both together.
constexpr std::size_t kMaxPostCharacters = 500;
constexpr int kTimelineDefault = 20, kTimelineMost = 40;

struct Player {
    std::string id, displayName;
    std::int64_t createdAt = 0;
};

// nullopt means the account is gone. Routes turn that into a 404 for an account asked for by id,
// and into a 401 when it is the token's own.
std::optional<Player> findPlayer(Service& service, const std::string& id) {
    std::optional<Player> player;
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query("SELECT display_name, created_at FROM players WHERE id = ?", {id});
        if (!rows.empty()) player = Player{id, textOf(rows[0][0]), numberOf(rows[0][1])};
    });
    return player;
}

// Everyone's posts but the direct ones count for the profile.
std::int64_t statusesCount(Transaction& tx, const std::string& playerId) {
    // Private posts are counted even for readers who cannot see them.
    const auto rows = tx.query("SELECT COUNT(*) FROM social_statuses WHERE player_id = ? AND visibility <> 'direct'",
                               {playerId});
    return rows.empty() ? 0 : numberOf(rows[0][0]);
}

// Takes a count that is already known and runs no query, which lets a page of posts fetch its
// counts together with the posts.
json accountOf(const Service& service, const Player& p, std::int64_t statuses) {
    json account = accountJson(service, p.id, p.displayName, p.createdAt);
    account["statuses_count"] = statuses;
    return account;
}

// Fetches the count in a transaction of its own, for routes that show a single account or post.
json accountOf(Service& service, const Player& p) {
    std::int64_t count = 0;
    service.db->transaction([&](Transaction& tx) { count = statusesCount(tx, p.id); });
    return accountOf(service, p, count);
}

// A post's text as the network shows it: HTML paragraphs, links made clickable.
std::string postHtml(const std::string& text) {
    std::string html = "<p>";
    std::size_t at = 0;
    while (at < text.size()) {
        // npos is the largest value, so min() picks whichever scheme comes first and yields npos
        // only when neither is left.
        const std::size_t link = std::min(text.find("https://", at), text.find("http://", at));
        const std::size_t plainEnd = link == std::string::npos ? text.size() : link;
        // Plain text is escaped one character at a time so that line breaks can become <br> on the
        // way.
        for (std::size_t i = at; i < plainEnd; ++i)
            html += text[i] == '\n' ? std::string("<br>") : htmlEscape(std::string(1, text[i]));
        if (link == std::string::npos) break;
        // A link runs to the next blank, line break, quote or angle bracket, so a comma right
        // behind an address becomes part of it. At least the scheme is consumed, which keeps the
        // loop moving forward.
        std::size_t end = text.find_first_of(" \n\t\"<>", link);
        if (end == std::string::npos) end = text.size();
        // Escaped once for both uses, inside the attribute and as the visible text.
        const std::string url = htmlEscape(text.substr(link, end - link));
        html += "<a href=\"" + url + "\" rel=\"nofollow noopener noreferrer\" target=\"_blank\">" + url + "</a>";
        at = end;
    }
    return html + "</p>";
}

// The author comes along from the join in kPostColumns, so showing a post needs no second lookup
// of the player.
struct Post {
    std::int64_t id = 0;
    std::string text, visibility;
    std::int64_t createdAt = 0;
    Player author;
};

json statusJson(const Post& post, const json& account) {
    // This is the address postPage() answers: the account's profile address followed by the post's
    // id.
    const std::string url = account["url"].get<std::string>() + "/" + std::to_string(post.id);
    // The id is sent as text because JavaScript numbers are exact only up to 2^53, and these ids
    // are larger.
    return {{"id", std::to_string(post.id)},
            {"created_at", utcTime(post.createdAt)},
            {"uri", url},
            {"url", url},
            {"visibility", post.visibility},
            {"sensitive", false},
            {"spoiler_text", ""},
            {"content", postHtml(post.text)},
            {"account", account},
            {"media_attachments", json::array()},
            {"mentions", json::array()},
            {"tags", json::array()},
            {"emojis", json::array()},
            {"replies_count", 0},
            {"reblogs_count", 0},
            {"favourites_count", 0},
            {"edited_at", nullptr},
            {"in_reply_to_id", nullptr},
            {"in_reply_to_account_id", nullptr},
            {"reblog", nullptr},
            {"poll", nullptr},
            {"card", nullptr},
            {"application", nullptr},
            {"language", "en"}};
}

json statusJson(Service& service, const Post& post) { return statusJson(post, accountOf(service, post.author)); }

// postOf() reads these columns by position, so a change of order here must be made there too.
// Callers append their own WHERE clause.
constexpr const char* kPostColumns =
    "SELECT s.id, s.content, s.visibility, s.created_at, p.id, p.display_name, p.created_at "
    "FROM social_statuses s JOIN players p ON p.id = s.player_id ";

Post postOf(const SqlRow& r) {
    return Post{numberOf(r[0]), textOf(r[1]), textOf(r[2]), numberOf(r[3]), Player{textOf(r[4]), textOf(r[5]), numberOf(r[6])}};
}

// Does not look at visibility: each caller must decide whether the reader may have the post.
std::optional<Post> findPost(Service& service, std::int64_t id) {
    std::optional<Post> post;
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query(std::string(kPostColumns) + "WHERE s.id = ?", {id});
        if (!rows.empty()) post = postOf(rows[0]);
    });
    return post;
}

std::int64_t idNumber(const std::string& text) {
    // 18 digits at most stay below the 64-bit limit of about 9.2 * 10^18, so stoll() cannot
    // overflow. Anything else is answered like a post that does not exist.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        throw Refusal{404, "Record not found", ""};
    return std::stoll(text);
}

// Ids that sort by time, like the network's: milliseconds, then 16 random bits.
std::int64_t newPostId(const Service& service) {
    const std::string bits = randomHex(2);
    // Multiplying by 65536 leaves the low 16 bits free for the random part. At 1,700,000,000,000
    // ms the ids start at 111,411,200,000,000,000, and a later millisecond always gives a larger
    // id.
    return service.nowMs() * 65536 + std::stoll(bits, nullptr, 16);
}

// The token's owner when the request carries one; a bad token is still refused.
std::optional<TokenOwner> optionalOwner(const Request& request, Service& service, const std::string& needed) {
    // Without the header the reader is anonymous; with it, tokenOwner() may throw even on a route
    // that is open to anyone.
    if (request.get_header_value("Authorization").empty()) return std::nullopt;
    return tokenOwner(request, service, needed);
}

// Whether a post may be read: public and unlisted ones by anyone, the others by their author.
bool readable(const Post& post, const std::optional<TokenOwner>& reader) {
    return post.visibility == "public" || post.visibility == "unlisted" || (reader && reader->playerId == post.author.id);
}

// ------------------------------------------------------------------ pages of posts

// A page of posts, newest first, as the network pages them: max_id, since_id, min_id and
// limit, and a Link header to the next (older) and the previous (newer) page.
void sendPostPage(const Request& request, Response& response, Service& service, const std::string& where,
                  std::vector<SqlValue> values) {
    // `where` is pasted into the SQL, so it must be fixed text with a ? for each entry of
    // `values`; anything from the request belongs in `values`.
    int limit = kTimelineDefault;
    // -1 marks min_id as not given, so that min_id=0 still asks for the oldest posts.
    std::int64_t maxId = INT64_MAX, sinceId = 0, minId = -1;
    try {
        // A limit of 0 becomes 1 and 100 becomes 40. An empty limit makes stoi() throw and is
        // refused, while the empty ids below count as not given.
        if (request.has_param("limit")) limit = std::clamp(std::stoi(request.get_param_value("limit")), 1, kTimelineMost);
        if (request.has_param("max_id") && !request.get_param_value("max_id").empty())
            maxId = std::stoll(request.get_param_value("max_id"));
        if (request.has_param("since_id") && !request.get_param_value("since_id").empty())
            sinceId = std::stoll(request.get_param_value("since_id"));
        if (request.has_param("min_id") && !request.get_param_value("min_id").empty())
            minId = std::stoll(request.get_param_value("min_id"));
    } catch (const std::exception&) {
        throw Refusal{400, "limit, max_id, since_id and min_id must be numbers", ""};
    }
    // min_id asks for the posts just after it, oldest first; they are then shown newest first.
    const bool fromOldest = minId >= 0;
    // Pushed in the order of the placeholders: those of `where` come first, then the upper bound,
    // the lower bound and the limit.
    values.push_back(maxId);
    // Both bounds exclude the id itself, so the larger one is enough. Without either the bound is
    // 0.
    values.push_back(std::max(sinceId, minId));
    values.push_back(static_cast<std::int64_t>(limit));
    json statuses = json::array();
    std::vector<Post> posts;
    // Posts counted per author, so that an author with several posts on the page costs one query.
    std::map<std::string, std::int64_t> counts;
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query(std::string(kPostColumns) + "WHERE " + where + " AND s.id < ? AND s.id > ? ORDER BY s.id " +
                                       (fromOldest ? "ASC" : "DESC") + " LIMIT ?",
                                   values);
        for (const SqlRow& r : rows) posts.push_back(postOf(r));
        for (const Post& p : posts)
            if (!counts.count(p.author.id)) counts[p.author.id] = statusesCount(tx, p.author.id);
    });
    // Puts the newest post first again, which the Link header below relies on.
    if (fromOldest) std::reverse(posts.begin(), posts.end());
    for (const Post& p : posts) statuses.push_back(statusJson(p, accountOf(service, p.author, counts[p.author.id])));
    social::sendJson(response, 200, statuses);
    // An empty page has no ids to continue from and gets no Link header. For posts 13, 12, 11 the
    // next page asks for max_id=11 and the previous one for min_id=13.
    if (!posts.empty()) {
        const std::string here = service.baseUrl() + request.path + "?limit=" + std::to_string(limit) + "&";
        response.set_header("Link", "<" + here + "max_id=" + std::to_string(posts.back().id) + ">; rel=\"next\", <" +
                                        here + "min_id=" + std::to_string(posts.front().id) + ">; rel=\"prev\"");
    }
}

// ------------------------------------------------------------------ routes

void verifyCredentials(const Request& request, Response& response, Service& service) {
    // The profile scope reads this and nothing else.
    const TokenOwner owner = tokenOwner(request, service, "");
    // Two scopes open this route, which a single `needed` cannot express: the token is accepted
    // with any scope above and checked here.
    if (!covers(owner.scopes, "read:accounts") && !owner.scopes.count("profile"))
        throw Refusal{403, "This action is outside the authorized scopes", ""};
    const auto player = findPlayer(service, owner.playerId);
    // The account can be deleted between the token check and this lookup, which are separate
    // transactions.
    if (!player) throw Refusal{401, "The access token is invalid", ""};
    json account = accountOf(service, *player);
    // Added for the signed-in player only; account() leaves it out when it shows the same player
    // to others.
    account["source"] = {{"privacy", "public"}, {"sensitive", false}, {"language", "en"}, {"note", ""},
                         {"fields", json::array()}, {"follow_requests_count", 0}};
    social::sendJson(response, 200, account);
}

// Any valid token will do. The scopes reported are those of the token, not what the app registered
// for, and an app without a website is shown with null.
void verifyApp(const Request& request, Response& response, Service& service) {
    const TokenOwner owner = tokenOwner(request, service, "");
    std::string name, website;
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query("SELECT name, website FROM social_apps WHERE client_id = ?", {owner.clientId});
        if (!rows.empty()) name = textOf(rows[0][0]), website = textOf(rows[0][1]);
    });
    social::sendJson(response, 200,
             {{"name", name}, {"website", website.empty() ? json(nullptr) : json(website)}, {"vapid_key", ""},
              {"scopes", scopeText(owner.scopes)}});
}

void account(const Request& request, Response& response, Service& service) {
    const std::string id = request.matches[1];
    // The route's pattern sets no upper length for the id, so longer ones are turned away before
    // they reach the database.
    const auto player = id.size() <= 64 ? findPlayer(service, id) : std::nullopt;
    if (!player) throw Refusal{404, "Record not found", ""};
    social::sendJson(response, 200, accountOf(service, *player));
}

void accountStatuses(const Request& request, Response& response, Service& service) {
    const std::string id = request.matches[1];
    if (id.size() > 64 || !findPlayer(service, id)) throw Refusal{404, "Record not found", ""};
    const auto reader = optionalOwner(request, service, "read:statuses");
    // The player's own list also holds private posts; other readers, signed in or not, get public
    // and unlisted ones.
    if (reader && reader->playerId == id)
        return sendPostPage(request, response, service, "s.player_id = ? AND s.visibility <> 'direct'", {id});
    sendPostPage(request, response, service, "s.player_id = ? AND s.visibility IN ('public', 'unlisted')", {id});
}

void avatar(const Request& request, Response& response, Service& service) {
    const auto player = findPlayer(service, request.matches[1]);
    if (!player) throw Refusal{404, "Record not found", ""};
    // The picture is made from the id and the shown name, so after a change of name a cache may
    // show the old one for up to five minutes.
    response.set_header("Cache-Control", "public, max-age=300");
    const std::vector<unsigned char> png = avatarPng(player->id, shownName(player->id, player->displayName));
    response.set_content(std::string(png.begin(), png.end()), "image/png");
}

constexpr std::size_t kMaxIdempotencyKey = 256;

// Everything that can be checked without writing is checked before the transaction. The
// idempotency key is optional, and without one each request makes a new post.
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
    const std::string key = request.get_header_value("Idempotency-Key");
    if (key.size() > kMaxIdempotencyKey || holdsNul(key))
        throw Refusal{422, "Validation failed: the Idempotency-Key must be at most 256 characters", ""};
    // Looked up here because the answer shows the author; the transaction below checks again that
    // the account still exists.
    const auto author = findPlayer(service, owner.playerId);
    if (!author) throw Refusal{401, "The access token is invalid", ""};
    std::int64_t id = newPostId(service);
    const std::int64_t now = service.nowMs();
    std::optional<std::int64_t> earlier;
    service.db->transaction([&](Transaction& tx) {
        // The lock comes before the key lookup: two tries arriving together could otherwise both
        // find no key and both add a post.
        if (!lockPlayer(tx, owner.playerId)) throw Refusal{401, "The access token is invalid", ""};
        if (!key.empty()) {
            // A retry with the same key within the hour gets the post the first try made.
            tx.execute("DELETE FROM social_post_keys WHERE player_id = ? AND created_at <= ?", {owner.playerId, now - kHourMs});
            const auto rows = tx.query("SELECT status_id FROM social_post_keys WHERE player_id = ? AND post_key = ?",
                                       {owner.playerId, key});
            if (!rows.empty()) {
                earlier = numberOf(rows[0][0]);
                // Leaves only the lambda. `earlier` then tells the code below to answer with the
                // first post, and the new id goes unused.
                return;
            }
        }
        tx.execute("INSERT INTO social_statuses (id, player_id, content, visibility, created_at) VALUES (?, ?, ?, ?, ?)",
                   {id, owner.playerId, text, visibility, now});
        // Stored in the same transaction as the post, so a key cannot be recorded for a post that
        // was not saved.
        if (!key.empty())
            tx.execute("INSERT INTO social_post_keys (player_id, post_key, status_id, created_at) VALUES (?, ?, ?, ?)",
                       {owner.playerId, key, id, now});
    });
    if (earlier) {
        const auto post = findPost(service, *earlier);
        // The first post may have been deleted since; the retry then gets a 404 and does not post
        // the text again.
        if (!post) throw Refusal{404, "Record not found", ""};
        return social::sendJson(response, 200, statusJson(service, *post));
    }
    // Built from the values just written, without reading the post back. The author's count is
    // taken after the insert, so it includes this post.
    social::sendJson(response, 200, statusJson(service, Post{id, text, visibility, now, *author}));
}

void getStatus(const Request& request, Response& response, Service& service) {
    const auto reader = optionalOwner(request, service, "read:statuses");
    const auto post = findPost(service, idNumber(request.matches[1]));
    // A post the reader may not see gets the same answer as a missing one, so its existence is not
    // given away.
    if (!post || !readable(*post, reader)) throw Refusal{404, "Record not found", ""};
    social::sendJson(response, 200, statusJson(service, *post));
}

void deleteStatus(const Request& request, Response& response, Service& service) {
    const TokenOwner owner = tokenOwner(request, service, "write:statuses");
    const std::int64_t id = idNumber(request.matches[1]);
    // Read before the delete, because the answer still has to show the post.
    const auto post = findPost(service, id);
    // Another player's post is as good as missing.
    if (!post || post->author.id != owner.playerId) throw Refusal{404, "Record not found", ""};
    service.db->transaction([&](Transaction& tx) {
        tx.execute("DELETE FROM social_statuses WHERE id = ? AND player_id = ?", {id, owner.playerId});
    });
    // The count is taken after the delete, so statuses_count no longer includes this post.
    json deleted = statusJson(service, *post);
    // The text as it was written, since "content" holds it as HTML.
    deleted["text"] = post->text;
    social::sendJson(response, 200, deleted);
}

void publicTimeline(const Request& request, Response& response, Service& service) {
    // Needs no token. Unlisted posts stay out of this list although anyone may read them by id.
    sendPostPage(request, response, service, "s.visibility = ?", {std::string("public")});
}

// Nobody follows anybody here: the home timeline holds the player's own posts.
void homeTimeline(const Request& request, Response& response, Service& service) {
    const TokenOwner owner = tokenOwner(request, service, "read:statuses");
    sendPostPage(request, response, service, "s.player_id = ? AND s.visibility <> 'direct'", {owner.playerId});
}

// ------------------------------------------------------------------ public pages

// The profile address's name: "player" and the first 8 hex digits of the id.
std::optional<Player> playerOfName(Service& service, const std::string& name) {
    std::optional<Player> player;
    service.db->transaction([&](Transaction& tx) {
        // For the name 0a1b2c3d the range ends before 0a1b2c3dg. As 'g' sorts after every hex
        // digit, it holds the ids that start with those 8 digits. If several accounts share them,
        // the oldest is taken.
        const auto rows = tx.query("SELECT id, display_name, created_at FROM players WHERE id >= ? AND id < ? "
                                   "ORDER BY created_at LIMIT 1",
                                   {name, name + "g"});
        if (!rows.empty()) player = Player{textOf(rows[0][0]), textOf(rows[0][1]), numberOf(rows[0][2])};
    });
    return player;
}

// The name and the time are escaped here; postHtml() escapes the text itself, and doing it again
// would show its tags as text.
std::string postArticle(const Service& service, const Post& post) {
    return "<article><p><b>" + htmlEscape(shownName(post.author.id, post.author.displayName)) + "</b> &middot; " +
           htmlEscape(utcTime(post.createdAt)) + "</p>" + postHtml(post.text) + "</article>";
}

void profilePage(const Request& request, Response& response, Service& service) {
    const auto player = playerOfName(service, request.matches[1]);
    if (!player) return sendHtmlPage(response, 404, "Not found", "<p>There is no such player here.</p>");
    std::string content = "<p><img src=\"/avatars/" + player->id + ".png\" alt=\"\" width=\"96\" height=\"96\"></p><p><b>" +
                          htmlEscape(shownName(player->id, player->displayName)) + "</b> @player" +
                          htmlEscape(player->id.substr(0, 8)) + "</p>";
    // The 20 newest public posts only. Unlisted ones are left out, as they are from the public
    // timeline.
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query(std::string(kPostColumns) +
                                       "WHERE s.player_id = ? AND s.visibility = 'public' ORDER BY s.id DESC LIMIT 20",
                                   {player->id});
        for (const SqlRow& r : rows) content += postArticle(service, postOf(r));
    });
    sendHtmlPage(response, 200, shownName(player->id, player->displayName), content);
    response.set_header("Cache-Control", "public, max-age=60");
}

void postPage(const Request& request, Response& response, Service& service) {
    const auto post = findPost(service, idNumber(request.matches[2]));
    // Stricter than getStatus(): an unlisted post is not shown here. The id must also begin with
    // the 8 digits in the address, so a post cannot appear under another player's name.
    if (!post || post->visibility != "public" || post->author.id.compare(0, 8, request.matches[1]) != 0)
        return sendHtmlPage(response, 404, "Not found", "<p>There is no such post here.</p>");
    sendHtmlPage(response, 200, shownName(post->author.id, post->author.displayName), postArticle(service, *post));
    response.set_header("Cache-Control", "public, max-age=60");
}

}  // namespace

// Each handler goes through apiRoute(), which turns its exceptions into answers and adds the CORS
// headers. `service` is held by reference and must outlive the server's routes. The handlers read
// the groups of these patterns by number through request.matches, so a group added or moved here
// changes what they receive.
void addSocialApiRoutes(Router& server, Service& service) {
    auto route = [&service](RouteOfService handler) { return apiRoute(service, handler); };
    server.Get("/api/v1/accounts/verify_credentials", route(verifyCredentials));
    server.Get("/api/v1/apps/verify_credentials", route(verifyApp));
    // "verify_credentials" is not made of hex digits, so this pattern cannot take the fixed path
    // above.
    server.Get(R"(/api/v1/accounts/([0-9a-f]+))", route(account));
    server.Get(R"(/api/v1/accounts/([0-9a-f]+)/statuses)", route(accountStatuses));
    server.Get(R"(/avatars/([0-9a-f]{1,64})\.png)", route(avatar));
    server.Post("/api/v1/statuses", route(postStatus));
    server.Get(R"(/api/v1/statuses/([0-9]+))", route(getStatus));
    server.Delete(R"(/api/v1/statuses/([0-9]+))", route(deleteStatus));
    server.Get("/api/v1/timelines/public", route(publicTimeline));
    server.Get("/api/v1/timelines/home", route(homeTimeline));
    server.Get(R"(/@player([0-9a-f]{8}))", route(profilePage));
    server.Get(R"(/@player([0-9a-f]{8})/([0-9]+))", route(postPage));
}

}  // namespace ksrv
