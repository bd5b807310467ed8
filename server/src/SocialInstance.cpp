// What apps of the network read about the server before anything else (the instance, v1
// and v2, and the discovery of its node document), the empty lists of what this server
// does not keep (notifications, lists, filters, markers, custom emojis), the
// preferences, and the answers to a browser's preflight on the API.
#include "Database.h"
#include "Social.h"
#include "SocialAccess.h"

namespace ksrv {

namespace {

using namespace social;

constexpr const char* kTitle = "Korvalis";
constexpr const char* kDescription = "The social profiles of Korvalis players: shares from the game.";
// Apps pick the features they use from this version; the part in brackets names us.
constexpr const char* kVersion = "4.0.0 (compatible; korvalis-server)";

std::string domainOf(const Service& service) {
    std::string base = service.baseUrl();
    const auto scheme = base.find("://");
    if (scheme != std::string::npos) base = base.substr(scheme + 3);
    return base.substr(0, base.find('/'));
}

// Filled by counts() and read by instanceV1, instanceV2 and nodeInfo, so the three documents draw
// their figures from the same two queries.
struct Counts {
    std::int64_t players = 0, posts = 0;
};

// Nothing is cached: each request for one of the three documents runs both queries again, in one
// transaction. COUNT(*) gives one row even for an empty table, so [0][0] needs no check for an
// empty result.
Counts counts(Service& service) {
    Counts c;
    service.db->transaction([&](Transaction& tx) {
        c.players = numberOf(tx.query("SELECT COUNT(*) FROM players")[0][0]);
        // Posts of another visibility are left out, so the public figure does not reveal that they
        // exist.
        c.posts = numberOf(tx.query("SELECT COUNT(*) FROM social_statuses WHERE visibility = 'public'")[0][0]);
    });
    return c;
}

// Shared by v1 and v2 so that both state the same limits. The zero for attachments tells an app
// not to offer them.
json statusLimits() {
    return {{"max_characters", 500}, {"max_media_attachments", 0}, {"characters_reserved_per_url", 23}};
}

// The keys are all present, with zeros and an empty type list: an app that reads them finds that
// nothing can be uploaded, instead of a gap it might fill with defaults of its own.
json mediaLimits() {
    return {{"supported_mime_types", json::array()}, {"image_size_limit", 0}, {"image_matrix_limit", 0},
            {"video_size_limit", 0}, {"video_frame_rate_limit", 0}, {"video_matrix_limit", 0}};
}

json pollLimits() {
    return {{"max_options", 0}, {"max_characters_per_option", 0}, {"min_expiration", 0}, {"max_expiration", 0}};
}

// The older, flat shape: registrations is a plain boolean here, while v2 nests it in an object
// with approval and message. A change to a shared fact has to be made in both functions. The
// braces around "en" make a JSON array of one string, since an object would need pairs.
void instanceV1(const Request&, Response& response, Service& service) {
    const Counts c = counts(service);
    sendJson(response, 200,
             {{"uri", domainOf(service)},
              {"title", kTitle},
              {"short_description", kDescription},
              {"description", kDescription},
              {"email", ""},
              {"version", kVersion},
              {"urls", {{"streaming_api", nullptr}}},
              {"stats", {{"user_count", c.players}, {"status_count", c.posts}, {"domain_count", 1}}},
              {"thumbnail", nullptr},
              {"languages", {"en"}},
              {"registrations", false},
              {"approval_required", false},
              {"invites_enabled", false},
              {"configuration",
               {{"accounts", {{"max_featured_tags", 0}}},
                {"statuses", statusLimits()},
                {"media_attachments", mediaLimits()},
                {"polls", pollLimits()}}},
              {"contact_account", nullptr},
              {"rules", json::array()}});
}

void instanceV2(const Request&, Response& response, Service& service) {
    const Counts c = counts(service);
    sendJson(response, 200,
             {{"domain", domainOf(service)},
              {"title", kTitle},
              {"version", kVersion},
              {"source_url", ""},
              {"description", kDescription},
              {"usage", {{"users", {{"active_month", c.players}}}}},
              {"thumbnail", {{"url", nullptr}}},
              {"languages", {"en"}},
              {"configuration",
               {{"urls", {{"streaming", nullptr}}},
                {"accounts", {{"max_featured_tags", 0}}},
                {"statuses", statusLimits()},
                {"media_attachments", mediaLimits()},
                {"polls", pollLimits()},
                {"translation", {{"enabled", false}}}}},
              {"registrations", {{"enabled", false}, {"approval_required", false}, {"message", nullptr}}},
              {"contact", {{"email", ""}, {"account", nullptr}}},
              {"rules", json::array()}});
}

// The extra pair of braces makes "links" an array holding one object with rel and href. The href
// has to name the path under which nodeInfo is registered below, or the discovery leads nowhere.
void nodeInfoLinks(const Request&, Response& response, Service& service) {
    sendJson(response, 200,
             {{"links",
               {{{"rel", "http://nodeinfo.diaspora.software/ns/schema/2.0"},
                 {"href", service.baseUrl() + "/nodeinfo/2.0"}}}}});
}

// The outer "version" is that of the document's schema, the same 2.0 as in the rel link and the
// path; the server's own version stands under "software".
void nodeInfo(const Request&, Response& response, Service& service) {
    const Counts c = counts(service);
    sendJson(response, 200,
             {{"version", "2.0"},
              {"software", {{"name", "korvalis-server"}, {"version", "1.0.0"}}},
              {"protocols", json::array()},  // the accounts live here only: no federation
              {"services", {{"inbound", json::array()}, {"outbound", json::array()}}},
              {"openRegistrations", false},
              {"usage", {{"users", {{"total", c.players}, {"activeMonth", c.players}}}, {"localPosts", c.posts}}},
              {"metadata", {{"nodeName", kTitle}}}});
}

// A route answering a token's owner with something fixed.
Handler fixed(Service& service, std::string needed, json body) {
    // The scope and the body are moved into the handler and live as long as it does, but the
    // service is held by reference and has to outlive the router.
    return [&service, needed = std::move(needed), body = std::move(body)](const Request& request, Response& response) {
        answer(response, [&] {
            // An empty scope means that no token is asked for, as with the custom emojis.
            // Otherwise the result of tokenOwner is dropped, so only an exception from it keeps
            // the body from being sent.
            if (!needed.empty()) tokenOwner(request, service, needed);
            sendJson(response, 200, body);
        });
        // Set after answer and not inside its lambda, where an exception would skip it: a browser
        // app can read a refusal only if the refusal carries these headers too.
        withCors(response);
    };
}

}  // namespace

void addSocialInstanceRoutes(Router& server, Service& service) {
    // This small wrapper is used only while the routes are being added; what the router keeps is
    // the handler that apiRoute returns.
    auto route = [&service](RouteOfService handler) { return apiRoute(service, handler); };
    server.Get("/api/v1/instance", route(instanceV1));
    server.Get("/api/v2/instance", route(instanceV2));
    server.Get("/.well-known/nodeinfo", route(nodeInfoLinks));
    server.Get("/nodeinfo/2.0", route(nodeInfo));
    server.Get("/api/v1/custom_emojis", fixed(service, "", json::array()));
    server.Get("/api/v1/notifications", fixed(service, "read:notifications", json::array()));
    server.Get("/api/v1/lists", fixed(service, "read:lists", json::array()));
    server.Get("/api/v1/filters", fixed(service, "read:filters", json::array()));
    server.Get("/api/v2/filters", fixed(service, "read:filters", json::array()));
    // Markers are an object keyed by timeline, so "none" is an empty object here and not an empty
    // array as for the lists above.
    server.Get("/api/v1/markers", fixed(service, "read:statuses", json::object()));
    server.Get("/api/v1/preferences", fixed(service, "read:accounts",
                                            {{"posting:default:visibility", "public"},
                                             {"posting:default:sensitive", false},
                                             {"posting:default:language", nullptr},
                                             {"reading:expand:media", "default"},
                                             {"reading:expand:spoilers", false}}));
    // A browser asks before it sends a token or a JSON body from another site; the sign-in
    // page is not among these.
    server.Options(R"(/(api/v[12]/.*|oauth/token|oauth/revoke|\.well-known/nodeinfo|nodeinfo/2\.0))",
                   [](const Request&, Response& response) {
                       // 204 means success without a body; a preflight is answered by its headers
                       // alone, and no token is looked at, because browsers send none with it.
                       response.status = 204;
                       withCors(response);
                       response.set_header("Access-Control-Allow-Methods", "GET, POST, DELETE, OPTIONS");
                       response.set_header("Access-Control-Allow-Headers",
                                           "Authorization, Content-Type, Idempotency-Key");
                       // In seconds, so 24 hours: a browser may reuse the answer for that long,
                       // though some cap it lower. A change to the methods or headers above can
                       // reach such browsers late.
                       response.set_header("Access-Control-Max-Age", "86400");
                   });
}

}  // namespace ksrv
