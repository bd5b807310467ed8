// What the network's apps and libraries use beyond the game's own sign-in: the
// out-of-band code, client authentication, the instance documents, posts one by one,
// profiles and their pages, paging, retried posts, multipart bodies and browsers'
// cross-site calls.
#include <sodium.h>

#include <regex>

#include "SocialFixture.h"

// Plays third-party clients against the social API: a terminal program with a Basic header, a
// browser app's preflight, an app that retries a post or follows paging links. Players and tokens
// come from the inherited helpers, and this class adds deleting and posting with a visibility and
// a retry key. Ids and addresses are read from one reply and fed into the next request, so the
// steps inside a test depend on their order. Expected counts depend on every post made before
// them, so an extra post in a test shifts the numbers further down.
class SocialApi : public Social {
protected:
    Reply deleteWith(const std::string& path, const std::string& token) {
        return toReply(client->Delete(path.c_str(), {{"Authorization", "Bearer " + token}}));
    }
    // An empty key leaves the Idempotency-Key header out altogether instead of sending it with no
    // value.
    Reply postAs(const std::string& token, const std::string& text, const std::string& visibility = "public",
                 const std::string& key = "") {
        httplib::Headers headers{{"Authorization", "Bearer " + token}};
        if (!key.empty()) headers.emplace("Idempotency-Key", key);
        return toReply(client->Post("/api/v1/statuses", headers, httplib::Params{{"status", text}, {"visibility", visibility}}));
    }
    static std::string base64(const std::string& text) {
        // The length macro counts the terminating zero that libsodium writes: two bytes of input
        // need four characters and the zero, so five. The resize below cuts the string back to the
        // four, or the zero would travel inside the header.
        std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        out.resize(std::strlen(out.c_str()));
        return out;
    }
};
// A TEST_P suite runs nothing until it is instantiated, and an instantiation covers just the class
// it names, so this one is needed besides the one for Social.
SERVER_TEST_ON_EVERY_ENGINE(SocialApi);

TEST_P(SocialApi, ATerminalClientSignsInOutOfBandWithBasicAuthentication) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string oob = "urn:ietf:wg:oauth:2.0:oob";
    const App app = registerApp(oob, "read write");
    httplib::Params form = authorisation(app, oob, "read write");
    // The form comes with an S256 challenge. Without its two fields the exchange needs no
    // verifier, and the app has to prove itself by its secret, which is what the Basic header
    // below carries.
    form.erase("code_challenge");
    form.erase("code_challenge_method");
    const auto shown = signIn(form, ana.email, ana.password);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200) << "the code is shown on the page, nobody is redirected";
    EXPECT_FALSE(shown->has_header("Location"));
    // The code's field selects itself on focus; that one handler may run, by its hash, and no other script.
    EXPECT_NE(shown->body.find("autofocus onfocus=\"this.select()\""), std::string::npos) << shown->body;
    // A hash in the policy covers the handler's exact text, so changing even a space in the
    // onfocus value calls for a new hash both in the header and here.
    EXPECT_EQ(shown->get_header_value("Content-Security-Policy"),
              "default-src 'none'; script-src 'unsafe-hashes' 'sha256-biFQTroSCI3Z5BmsMGyEE2jFZdwjjG1Oe7JLytgH6jM='; "
              "style-src 'unsafe-inline'; frame-ancestors 'none'");
    // With no redirect to carry it, the code has to be read from the page: 64 lower-case hex
    // digits in a value attribute.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(shown->body, found, std::regex("value=\"([0-9a-f]{64})\""))) << shown->body;
    const std::string code = found[1];

    // The id and the secret in a Basic header; a wrong secret there is refused and spends nothing.
    const auto basic = [&](const std::string& secret) {
        return toReply(client->Post("/oauth/token", {{"Authorization", "Basic " + base64(app.id + ":" + secret)}},
                                    httplib::Params{{"grant_type", "authorization_code"}, {"code", code},
                                                    {"redirect_uri", oob}}));
    };
    // The order matters: both calls use the same code, so the 200 after the 401 is what shows that
    // the code survived. A wrong verifier or a wrong redirect address, by contrast, uses a code
    // up.
    EXPECT_EQ(basic("wrong").status, 401);
    const Reply token = basic(app.secret);
    ASSERT_EQ(token.status, 200) << token.text;
    const std::string access = token.body["access_token"];
    // The scheme's name in any case.
    const auto me = client->Get("/api/v1/accounts/verify_credentials", {{"Authorization", "bearer " + access}});
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200);
    // The same token also answers for the app it was issued to, so the name is the one given at
    // registration and not the player's.
    const Reply verified = getWith("/api/v1/apps/verify_credentials", access);
    EXPECT_EQ(verified.status, 200);
    EXPECT_EQ(verified.body["name"], "Korvalis");
    EXPECT_EQ(getWith("/api/v1/apps/verify_credentials", "nonsense").status, 401);
}

TEST_P(SocialApi, TheProfileScopeReadsTheAccountOnly) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string token = signedIn(ana, "profile");
    // This 200 comes first to show that the token itself is good; the 403s after it can then only
    // be about the scope, as an unknown token gets 401.
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", token).status, 200);
    EXPECT_EQ(getWith("/api/v1/timelines/home", token).status, 403);
    EXPECT_EQ(getWith("/api/v1/preferences", token).status, 403);
}

TEST_P(SocialApi, AppsFindTheInstanceAndTheEmptyListsTheyAskFor) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string token = signedIn(ana, "read");
    const Reply v1 = get("/api/v1/instance");
    ASSERT_EQ(v1.status, 200) << v1.text;
    // The uri is host and port without a scheme, and the second version's domain below must be the
    // same text.
    EXPECT_EQ(v1.body["uri"], "127.0.0.1:" + std::to_string(server->port()));
    EXPECT_EQ(v1.body["configuration"]["statuses"]["max_characters"], 500);
    const Reply v2 = get("/api/v2/instance");
    ASSERT_EQ(v2.status, 200);
    EXPECT_EQ(v2.body["domain"], v1.body["uri"]);
    EXPECT_EQ(v1.body["email"], "");
    const Reply links = get("/.well-known/nodeinfo");
    ASSERT_EQ(links.status, 200);
    const std::string href = links.body["links"][0]["href"];
    const std::string base = server->baseUrl();
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // "begins with". The check has to pass before the base is cut off, because the client wants a
    // path and the link is an absolute address.
    ASSERT_EQ(href.rfind(base, 0), 0u) << href;
    const Reply node = get(href.substr(base.size()));
    EXPECT_EQ(node.status, 200);
    // Registering Ana is the test's only sign-up, hence a total of one.
    EXPECT_EQ(node.body["usage"]["users"]["total"], 1);

    // Each path is asked twice: with the token it answers 200 and an empty array, not a 404, and
    // without one it answers 401, so even a list with nothing in it is kept to signed-in players.
    for (const std::string path : {"/api/v1/notifications", "/api/v1/lists", "/api/v1/filters", "/api/v2/filters"}) {
        const Reply listed = getWith(path, token);
        EXPECT_EQ(listed.status, 200) << path;
        EXPECT_EQ(listed.body, json::array()) << path;
        EXPECT_EQ(get(path).status, 401) << path;
    }
    // Markers are keyed by name, so the empty answer is an object here and not an array.
    EXPECT_EQ(getWith("/api/v1/markers", token).body, json::object());
    EXPECT_EQ(getWith("/api/v1/preferences", token).body["posting:default:visibility"], "public");
    EXPECT_EQ(get("/api/v1/custom_emojis").body, json::array());
}

TEST_P(SocialApi, BrowserAppsOnOtherSitesMayCallTheApiButNotTheSignInPage) {
    // A browser sends a preflight by itself and without the Authorization header, so the server
    // must answer it with no token. The request is put together by hand to carry the headers a
    // browser would add.
    const auto preflight = client->send([] {
        httplib::Request r;
        r.method = "OPTIONS";
        r.path = "/api/v1/statuses";
        r.headers = {{"Origin", "https://app.example.org"}, {"Access-Control-Request-Method", "POST"},
                     {"Access-Control-Request-Headers", "authorization,idempotency-key"}};
        return r;
    }());
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
    // The request names the header in lower case and this search minds case, so merely echoing the
    // request's list back would not pass.
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Idempotency-Key"), std::string::npos);
    const auto timeline = client->Get("/api/v1/timelines/public", {{"Origin", "https://app.example.org"}});
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->get_header_value("Access-Control-Allow-Origin"), "*");
    // A script on another site can read only the response headers named here, besides a few basic
    // ones. Without Link in the list such an app could not find the next page.
    EXPECT_NE(timeline->get_header_value("Access-Control-Expose-Headers").find("Link"), std::string::npos);
    const auto page = client->Get("/oauth/authorize", {{"Origin", "https://app.example.org"}});
    ASSERT_TRUE(page);
    // With the header missing, a browser keeps the page's content from scripts of other sites. The
    // preflight for the same path is checked too, since the two are separate requests.
    EXPECT_FALSE(page->has_header("Access-Control-Allow-Origin"));
    const auto pagePreflight = client->send([] {
        httplib::Request r;
        r.method = "OPTIONS";
        r.path = "/oauth/authorize";
        return r;
    }());
    ASSERT_TRUE(pagePreflight);
    EXPECT_FALSE(pagePreflight->has_header("Access-Control-Allow-Origin"));
}

TEST_P(SocialApi, PostsAreCountedReadDeletedAndRetriedOnce) {
    const Player ana = registerPlayer("ana@example.com");
    const Player bob = registerPlayer("bob@example.com");
    const std::string token = signedIn(ana);
    const std::string bobs = signedIn(bob);

    const Reply first = postAs(token, "Korvalis", "public", "retry-1");
    ASSERT_EQ(first.status, 200) << first.text;
    const Reply retried = postAs(token, "Korvalis", "public", "retry-1");
    EXPECT_EQ(retried.body["id"], first.body["id"]) << "a retry with the same key posts nothing new";
    // Bob uses Ana's key string with a text of his own. If keys were shared between players, he
    // would get her post back.
    EXPECT_EQ(postAs(bobs, "mine", "public", "retry-1").body["id"] == first.body["id"], false)
        << "keys are the player's own";
    // Moves the clock on, so that the next post is later than the first.
    advance(std::chrono::milliseconds(5));
    const Reply hidden = postAs(token, "for followers", "private");
    ASSERT_EQ(hidden.status, 200);

    // A multipart body, as browser apps send it.
    const auto multipart = client->Post("/api/v1/statuses", {{"Authorization", "Bearer " + token}},
                                        httplib::MultipartFormDataItems{{"status", "from a form", "", ""},
                                                                        {"visibility", "unlisted", "", ""}});
    ASSERT_TRUE(multipart);
    ASSERT_EQ(multipart->status, 200) << multipart->body;
    // The visibility is in the second part and the text in the first, so these two checks together
    // show that both parts were read. The content comes back as HTML, wrapped in a paragraph.
    EXPECT_EQ(json::parse(multipart->body)["visibility"], "unlisted");
    EXPECT_EQ(json::parse(multipart->body)["content"], "<p>from a form</p>");

    // Broken multipart bodies are refused, never half read.
    const std::pair<const char*, const char*> broken[] = {
        {"multipart/form-data", "--b\r\n\r\nx\r\n--b--"},
        {"multipart/form-data; boundary=b", "no mark at all"},
        {"multipart/form-data; boundary=b", "--b\r\nContent-Disposition: form-data; name=\"status\"\r\n\r\nx"},
        {"multipart/form-data; boundary=b", "--b\r\nContent-Disposition: form-data; name=\"status\"\r\n--b--"},
        {"multipart/form-data; boundary=b", "--bxyz"},
    };
    // The bodies lack, in turn, a boundary in the type, any boundary mark, the closing mark, the
    // blank line between a part's headers and its text, and a proper end after the boundary. The
    // third and fourth do name a status field, so a lenient reader could post from them; the count
    // of three further down shows that nothing was added.
    for (const auto& [type, body] : broken) {
        const auto refused = client->Post("/api/v1/statuses", {{"Authorization", "Bearer " + token}}, body, type);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << body;
    }

    const std::string id = first.body["id"];
    EXPECT_EQ(get("/api/v1/statuses/" + id).body["id"], id);
    // A private post answers a stranger with the same 404 as an id that does not exist, so the
    // reply does not give away that there is something to hide.
    EXPECT_EQ(get("/api/v1/statuses/" + hidden.body["id"].get<std::string>()).status, 404) << "not public";
    EXPECT_EQ(getWith("/api/v1/statuses/" + hidden.body["id"].get<std::string>(), token).status, 200);
    EXPECT_EQ(get("/api/v1/statuses/12345").status, 404);

    const Reply account = get("/api/v1/accounts/" + ana.id);
    ASSERT_EQ(account.status, 200);
    // Ana's three are the public, the private and the unlisted post. The retry added none, and
    // Bob's post counts for him.
    EXPECT_EQ(account.body["statuses_count"], 3);
    EXPECT_EQ(get("/api/v1/accounts/" + ana.id + "/statuses").body.size(), 2u) << "public and unlisted";
    EXPECT_EQ(getWith("/api/v1/accounts/" + ana.id + "/statuses", token).body.size(), 3u) << "the owner sees all";
    EXPECT_EQ(getWith("/api/v1/timelines/home", token).body.size(), 3u);
    EXPECT_EQ(get("/api/v1/accounts/0123abcd").status, 404);

    // Bob's token carries the write scope, so ownership is what stops him. This has to run before
    // Ana's own deletion, after which the id would give 404 to anybody.
    EXPECT_EQ(deleteWith("/api/v1/statuses/" + id, bobs).status, 404) << "another player's post";
    const Reply deleted = deleteWith("/api/v1/statuses/" + id, token);
    EXPECT_EQ(deleted.status, 200);
    // The reply to a deletion holds the plain text as it was typed, without the paragraph tags
    // that content has.
    EXPECT_EQ(deleted.body["text"], "Korvalis");
    EXPECT_EQ(get("/api/v1/statuses/" + id).status, 404);
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", token).body["statuses_count"], 2);
}

TEST_P(SocialApi, TheTimelinePagesByLinkAndByEveryIdBound) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string token = signedIn(ana);
    std::vector<std::string> ids;  // oldest first
    for (int i = 0; i < 5; ++i) {
        ids.push_back(postAs(token, "post " + std::to_string(i)).body["id"]);
        // Gives every post a time of its own; the pages expected below rely on the order of
        // posting.
        advance(std::chrono::milliseconds(2));
    }
    auto idsOf = [](const Reply& r) {
        std::vector<std::string> out;
        for (const json& s : r.body) out.push_back(s["id"]);
        return out;
    };
    const auto firstPage = client->Get("/api/v1/timelines/public?limit=2");
    ASSERT_TRUE(firstPage);
    EXPECT_EQ(idsOf(toReply(firstPage)), (std::vector<std::string>{ids[4], ids[3]}));
    std::smatch next;
    const std::string link = firstPage->get_header_value("Link");
    // The header has the form <address>; rel="next", and the first group takes the address out of
    // the angle brackets.
    ASSERT_TRUE(std::regex_search(link, next, std::regex("<([^>]+)>; rel=\"next\""))) << link;
    const std::string base = server->baseUrl();
    // Three older posts remain, 2, 1 and 0, yet just two are expected: the link has to carry the
    // limit along with the bound.
    EXPECT_EQ(idsOf(get(next[1].str().substr(base.size()))), (std::vector<std::string>{ids[2], ids[1]}));
    EXPECT_NE(link.find("rel=\"prev\""), std::string::npos);

    struct Case {
        std::string query;
        std::vector<std::string> expected;
    };
    // Every bound leaves out the post it names, and pages are newest first whichever bound is
    // used. After post 1 come 2, 3 and 4: with a limit of 2, since_id counts down from the top and
    // gives 4 and 3, while min_id counts up from the bound and gives 3 and 2. Below 3 and above 0
    // lie 2 and 1. Nothing is newer than post 4, which gives an empty list and not an error.
    const Case cases[] = {
        {"since_id=" + ids[1] + "&limit=2", {ids[4], ids[3]}},  // the newest after it
        {"min_id=" + ids[1] + "&limit=2", {ids[3], ids[2]}},    // the ones just after it
        {"max_id=" + ids[3] + "&since_id=" + ids[0], {ids[2], ids[1]}},
        {"min_id=" + ids[4], {}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(get("/api/v1/timelines/public?" + c.query)), c.expected) << c.query;
}

TEST_P(SocialApi, EveryPostAndProfileAddressIsAPageWhenPublic) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string token = signedIn(ana);
    // The name is set with the game's ticket, and both pages must show it in place of a made-up
    // handle.
    ASSERT_EQ(post("display-name", {{"DisplayName", "AnaStar"}}, ana.ticket).status, 200);
    const Reply shared = postAs(token, "Korvalis <3 https://example.org/");
    const Reply hidden = postAs(token, "secret plans", "private");
    const std::string base = server->baseUrl();
    const std::string postUrl = shared.body["url"];
    const std::string profileUrl = shared.body["account"]["url"];
    for (const std::string& url : {postUrl, profileUrl}) {
        ASSERT_EQ(url.rfind(base, 0), 0u) << url;
        // No token is sent, so the page is what any visitor sees.
        const auto page = client->Get(url.substr(base.size()).c_str());
        ASSERT_TRUE(page) << url;
        EXPECT_EQ(page->status, 200) << url;
        EXPECT_NE(page->body.find("AnaStar"), std::string::npos) << url;
        // The text has a bare "<", which must reach the page escaped or it could open a tag. The
        // checks after it matter most for the profile page, which lists posts: the private one and
        // the e-mail address must not be there.
        EXPECT_NE(page->body.find("Korvalis &lt;3"), std::string::npos) << url;
        EXPECT_EQ(page->body.find("secret plans"), std::string::npos) << url;
        EXPECT_EQ(page->body.find("ana@example.com"), std::string::npos) << url;
    }
    const std::string hiddenUrl = hidden.body["url"];
    // The owner's reply gives an address for the private post as well, but opening it without a
    // token ends in 404, just as a handle that belongs to nobody does.
    const auto refused = client->Get(hiddenUrl.substr(base.size()).c_str());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
    const auto nobody = client->Get("/@player00000000");
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nobody->status, 404);
}
