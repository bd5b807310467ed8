// The social network's client API for the game's own accounts: apps, the sign-in
// page, codes and tokens, the account and its picture, posts and the timeline.
#include <functional>
#include <regex>

#include "SocialFixture.h"

// Takes a game account through the sign-in page to a bearer token, then on to its profile, a post
// and the public timeline. The other tests bend one part of that path at a time, such as the code,
// the address, the proof, the scope or the clock, and check which status comes back. Most of them
// first show the same request working, or use otherwise valid input, so that a refusal can have
// just the one cause. Codes are good for a single exchange, so a test that needs another attempt
// signs in again.
SERVER_TEST_ON_EVERY_ENGINE(Social);

TEST_P(Social, AGameAccountSignsInOnThePageAndSharesAPost) {
    const Player ana = registerPlayer("ana.star@example.com");
    const std::string redirect = "http://127.0.0.1:53123/callback";
    const App app = registerApp(redirect);

    std::string query;
    // Values are percent-encoded because the state holds a space and a slash and the redirect is
    // an address of its own; the field names are plain letters and underscores and go in as they
    // are.
    for (const auto& [k, v] : authorisation(app, redirect)) query += (query.empty() ? "" : "&") + k + "=" + httplib::detail::encode_query_param(v);
    const auto page = client->Get(("/oauth/authorize?" + query).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<b>Korvalis</b> asks to sign in"), std::string::npos);
    // A terminal client opens the page with a slash at the end: the same page, whose form
    // posts to the one address wherever the page was opened.
    const auto slashed = client->Get(("/oauth/authorize/?" + query).c_str());
    ASSERT_TRUE(slashed);
    EXPECT_EQ(slashed->status, 200);
    EXPECT_NE(slashed->body.find("<form method=\"post\" action=\"/oauth/authorize\">"), std::string::npos);
    EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");
    // A browser holds the redirect after the form to form-action: the app's address is allowed.
    const std::string policy = page->get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("form-action 'self' http://127.0.0.1:53123"), std::string::npos) << policy;
    // Only scheme, host and port belong in the policy. A slash right after the port would mean
    // that the callback's path had come along.
    EXPECT_EQ(policy.find("form-action 'self' http://127.0.0.1:53123/"), std::string::npos) << policy;

    const auto wrong = signIn(authorisation(app, redirect), ana.email, "not-the-password");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    // The message names both fields, so it does not tell whether the address has an account.
    EXPECT_NE(wrong->body.find("Invalid e-mail address or password."), std::string::npos);

    const auto sent = signIn(authorisation(app, redirect), ana.email, ana.password);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 302);
    const std::string location = sent->get_header_value("Location");
    // The code is the first parameter after the registered address, which must come back unchanged
    // in front of it.
    EXPECT_EQ(location.rfind(redirect + "?code=", 0), 0u) << location;
    EXPECT_EQ(queryValue(location, "state"), "a b/c");  // this HTTP client decodes header values

    const Reply token = exchange(app, queryValue(location, "code"), redirect);
    ASSERT_EQ(token.status, 200) << token.text;
    EXPECT_EQ(token.body["token_type"], "Bearer");
    EXPECT_EQ(token.body["scope"], "read write:statuses");
    const std::string access = token.body["access_token"];

    Reply me = getWith("/api/v1/accounts/verify_credentials", access);
    ASSERT_EQ(me.status, 200) << me.text;
    EXPECT_EQ(me.body["id"], ana.id);
    // No display name yet: a handle made up for the player, nothing of the e-mail.
    const std::string handle = me.body["display_name"];
    EXPECT_TRUE(std::regex_match(handle, std::regex("Gunner-[0-9]{4}"))) << handle;
    // Searches the raw reply and not just the display name, so the e-mail's local part may not
    // turn up in any other field either.
    EXPECT_EQ(me.text.find("ana.star"), std::string::npos) << me.text;
    // Asked for without a token, the account shows the same handle, so the made-up name stays the
    // same from one request to the next.
    EXPECT_EQ(get("/api/v1/accounts/" + ana.id).body["display_name"], handle);
    // The name is changed through the game's own call with the game's ticket, and the social token
    // then sees it: both look at one account.
    ASSERT_EQ(post("display-name", {{"DisplayName", "AnaStar"}}, ana.ticket).status, 200);
    me = getWith("/api/v1/accounts/verify_credentials", access);
    EXPECT_EQ(me.body["display_name"], "AnaStar");

    const std::string avatar = me.body["avatar"];
    const std::string base = server->baseUrl();
    // The picture's address is absolute, while the client is already bound to the server and wants
    // the path alone.
    ASSERT_EQ(avatar.rfind(base, 0), 0u);
    const auto picture = client->Get(avatar.substr(base.size()).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // A PNG file begins with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");

    const Reply status = send("/api/v1/statuses", {{"status", "Korvalis\nI'm playing <this> https://example.org/"}}, access);
    ASSERT_EQ(status.status, 200) << status.text;
    EXPECT_FALSE(status.body.value("id", "").empty());
    EXPECT_NE(status.body.value("url", "").find(status.body.value("id", "")), std::string::npos);
    // The content is HTML for clients to display: the line break becomes a tag, the apostrophe and
    // the angle brackets are escaped, and the address becomes a link. The order matters to whoever
    // changes this, since escaping after linking would break the link's own tag.
    EXPECT_EQ(status.body["content"],
              "<p>Korvalis<br>I&#39;m playing &lt;this&gt; <a href=\"https://example.org/\" rel=\"nofollow noopener "
              "noreferrer\" target=\"_blank\">https://example.org/</a></p>");
    const Reply timeline = get("/api/v1/timelines/public");
    ASSERT_EQ(timeline.status, 200);
    ASSERT_EQ(timeline.body.size(), 1u);
    EXPECT_EQ(timeline.body[0]["id"], status.body["id"]);
    EXPECT_EQ(timeline.body[0]["account"]["display_name"], "AnaStar");

    // Another app cannot end this app's token.
    const App other = registerApp(redirect);
    // The other app gives its own correct id and secret, so the 403 is about whose token it is and
    // not about a failed login. The token is used once more right after, to show that the refused
    // call did not end it.
    const Reply foreign = send("/oauth/revoke", {{"client_id", other.id}, {"client_secret", other.secret}, {"token", access}});
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.body["error"], "unauthorized_client");
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", access).status, 200);
    EXPECT_EQ(send("/oauth/revoke", {{"client_id", app.id}, {"client_secret", app.secret}, {"token", access}}).status, 200);
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", access).status, 401);
}

TEST_P(Social, CodesAreBoundToTheAppTheAddressAndTheProof) {
    const Player ana = registerPlayer("ana@example.com");
    const std::string redirect = "http://127.0.0.1:4000/callback";
    // Both addresses are registered, separated by a space. The "another address" case below uses
    // the second one, so it fails because the code was issued for the first and not because the
    // address is unknown.
    const App app = registerApp(redirect + " http://127.0.0.1:4001/callback");
    const App other = registerApp(redirect);

    // A failed exchange uses the code up: the right one after it gets nothing.
    struct Failure {
        const char* what;
        std::function<Reply(const std::string& code)> exchange;
    };
    // Inside these lambdas exchange is the fixture's method, not the struct's member of the same
    // name. Each one changes a single argument of an exchange that would otherwise succeed.
    const Failure failures[] = {
        {"another app", [&](const std::string& code) { return exchange(other, code, redirect); }},
        {"another address", [&](const std::string& code) { return exchange(app, code, "http://127.0.0.1:4001/callback"); }},
        {"a wrong proof", [&](const std::string& code) { return exchange(app, code, redirect, kVerifier + "x"); }},
    };
    for (const Failure& f : failures) {
        // Every case needs a fresh code, because the failed attempt spends it.
        const std::string code = codeFor(app, ana, redirect);
        const Reply failed = f.exchange(code);
        EXPECT_EQ(failed.status, 400) << f.what;
        EXPECT_EQ(failed.body["error"], "invalid_grant") << f.what;
        EXPECT_EQ(exchange(app, code, redirect).status, 400) << f.what;
    }

    // A code exchanged twice was seen by someone else: the first token ends too.
    const std::string code = codeFor(app, ana, redirect);
    const std::string first = exchange(app, code, redirect).body.value("access_token", "");
    ASSERT_FALSE(first.empty());
    // Shows that the token works before the code is replayed, so the 401 at the end of this step
    // is the replay's doing.
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", first).status, 200);
    const Reply again = exchange(app, code, redirect);
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.body["error"], "invalid_grant");
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", first).status, 401);

    const std::string late = codeFor(app, ana, redirect);
    // Eleven minutes outlast an unused code, so even the right app, address and proof get nothing
    // for it.
    advance(std::chrono::minutes(11));
    EXPECT_EQ(exchange(app, late, redirect).status, 400);
    // The code is too old here and the secret is wrong as well. The answer is 401 and not 400, so
    // the app is authenticated before its code is looked at.
    EXPECT_EQ(send("/oauth/token", {{"grant_type", "authorization_code"}, {"client_id", app.id},
                                    {"client_secret", "wrong"}, {"code", late}, {"redirect_uri", redirect}})
                  .status,
              401);
}

TEST_P(Social, BadAuthorisationRequestsAreRefused) {
    const Player ana = registerPlayer("ana@example.com");
    const App native = registerApp("http://127.0.0.1:9/callback");
    // This app may ask for read alone, which is what makes "read write" too much for it below.
    const App web = registerApp("https://app.example.org/done", "read");
    struct Case {
        const char* what;
        App app;
        std::string redirect;
        httplib::Params change;
        std::string error;  // empty: the page refuses and sends the browser nowhere
    };
    // The first five cases fail on the app or its address. Without a registered match there is
    // nowhere fit to send the browser, so the page answers 400 itself. Addresses are compared
    // whole: one more slash, or another port, is enough even on loopback. In the last four the
    // address is right, so the error travels back to the app in the redirect.
    const Case cases[] = {
        {"unknown app", App{"nobody", ""}, "http://127.0.0.1:9/callback", {}, ""},
        {"unregistered address", web, "https://app.example.org/done/", {}, ""},
        {"another loopback path", native, "http://127.0.0.1:9/other", {}, ""},
        {"another loopback port", native, "http://127.0.0.1:10/callback", {}, ""},
        {"the loopback without its port", native, "http://127.0.0.1/callback", {}, ""},
        {"a scope the app lacks", web, "https://app.example.org/done", {{"scope", "read write"}}, "invalid_scope"},
        {"native app without proof", native, "http://127.0.0.1:9/callback", {{"code_challenge", ""}}, "invalid_request"},
        {"plain proof", native, "http://127.0.0.1:9/callback", {{"code_challenge_method", "plain"}}, "invalid_request"},
        {"not a code request", web, "https://app.example.org/done", {{"response_type", "token"}}, "unsupported_response_type"},
    };
    for (const Case& c : cases) {
        // Both apps are registered for read, so the scope cannot be the reason for a refusal
        // unless the case changes it.
        httplib::Params form = authorisation(c.app, c.redirect, "read");
        for (const auto& [k, v] : c.change) {
            // The form is a multimap, so emplace on its own would leave the old value beside the
            // new one and the server would receive both.
            form.erase(k);
            form.emplace(k, v);
        }
        // The password is right in every case, which leaves the request itself as the only thing
        // to refuse.
        const auto result = signIn(form, ana.email, ana.password);
        ASSERT_TRUE(result) << c.what;
        if (c.error.empty()) {
            EXPECT_EQ(result->status, 400) << c.what;
            EXPECT_FALSE(result->has_header("Location")) << c.what;
        } else {
            EXPECT_EQ(result->status, 302) << c.what;
            EXPECT_EQ(queryValue(result->get_header_value("Location"), "error"), c.error) << c.what;
        }
    }
    // A web app with its secret may sign in without the proof.
    httplib::Params form = authorisation(web, "https://app.example.org/done", "read");
    form.erase("code_challenge");
    form.erase("code_challenge_method");
    // Signs in again on every call, because the failed exchange below uses its code up and the one
    // after it needs a new one.
    const auto webCode = [&] {
        const auto result = signIn(form, ana.email, ana.password);
        EXPECT_TRUE(result && result->status == 302);
        return result ? queryValue(result->get_header_value("Location"), "code") : "";
    };
    // The page let this sign-in through without a challenge, so the missing secret has to be
    // caught here, at the exchange.
    EXPECT_EQ(exchange(web, webCode(), "https://app.example.org/done", "").status, 400);  // neither secret nor proof
    EXPECT_EQ(send("/oauth/token", {{"grant_type", "authorization_code"}, {"client_id", web.id}, {"client_secret", web.secret},
                                    {"code", webCode()}, {"redirect_uri", "https://app.example.org/done"}})
                  .status,
              200);

    // Built by hand because signIn adds "allow" to every form. Refusing needs no e-mail or
    // password, and the app still hears of it at its own address.
    const auto denied = client->Post("/oauth/authorize", [&] {
        httplib::Params f = authorisation(native, "http://127.0.0.1:9/callback");
        f.emplace("decision", "deny");
        return f;
    }());
    ASSERT_TRUE(denied);
    EXPECT_EQ(queryValue(denied->get_header_value("Location"), "error"), "access_denied");
}

TEST_P(Social, AppsNeedSafeAddressesAndKnownScopes) {
    // These are, in turn, plain http to another host, an address with a fragment, a script in
    // place of an address, and nothing at all.
    for (const std::string redirect : {"http://app.example.org/done", "https://app.example.org/#x", "javascript:alert(1)", ""})
        EXPECT_EQ(send("/api/v1/apps", {{"client_name", "x"}, {"redirect_uris", redirect}}).status, 422) << redirect;
    EXPECT_EQ(send("/api/v1/apps", {{"client_name", "x"}, {"redirect_uris", "https://a.example.org/"}, {"scopes", "admin:write"}}).status, 422);
    EXPECT_EQ(send("/api/v1/apps", {{"client_name", ""}, {"redirect_uris", "https://a.example.org/"}}).status, 422);
    // Three kinds that are accepted, all in one space-separated field: an app's own scheme, plain
    // http to the IPv6 loopback, and the out-of-band name. They come back as an array in the order
    // given.
    const Reply app = send("/api/v1/apps", {{"client_name", "x"},
                                            {"redirect_uris", "org.example.game:/done http://[::1]/cb urn:ietf:wg:oauth:2.0:oob"}});
    EXPECT_EQ(app.status, 200) << app.text;
    EXPECT_EQ(app.body["redirect_uris"], (json{"org.example.game:/done", "http://[::1]/cb", "urn:ietf:wg:oauth:2.0:oob"}));
    // The game's own page on this server, over http as the phone reaches it.
    const auto registerWithHost = [&](const std::string& host, const std::string& redirect) {
        return toReply(client->Post("/api/v1/apps", {{"Host", host}},
                                    httplib::Params{{"client_name", "x"}, {"redirect_uris", redirect}}))
            .status;
    };
    EXPECT_EQ(registerWithHost("game.example.org:8080", "http://game.example.org:8080/play/korvalis.html"), 200);
    EXPECT_EQ(registerWithHost("game.example.org:8080", "http://other.example.org:8080/play/korvalis.html"), 422);
    EXPECT_EQ(registerWithHost("game.example.org:8080", "http://game.example.org:8080/elsewhere"), 422);
    EXPECT_EQ(registerWithHost("game.example.org:8080", "http://game.example.org:8080/play/x?y=1"), 422);
}

TEST_P(Social, ScopesLimitWhatATokenMayDo) {
    const Player ana = registerPlayer("ana@example.com");
    const App reader = registerApp("http://127.0.0.1:7/callback", "read:accounts");
    const std::string token = tokenFor(reader, ana, "http://127.0.0.1:7/callback", "read:accounts");
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", token).status, 200);
    // The token has just read the account, so this 403 is about the missing write scope. The empty
    // timeline after it shows that the refused post was not kept.
    const Reply refused = send("/api/v1/statuses", {{"status", "hello"}}, token);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(get("/api/v1/timelines/public").body.size(), 0u);
    // With the empty token, send leaves the Authorization header out while getWith sends "Bearer "
    // with nothing behind it, so both forms of a missing token are covered. No valid token means
    // 401; a valid one without the scope means 403.
    for (const std::string bad : {"", "nonsense"}) {
        EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", bad).status, 401);
        EXPECT_EQ(send("/api/v1/statuses", {{"status", "hello"}}, bad).status, 401);
    }
    const App writer = registerApp("http://127.0.0.1:7/callback");
    const std::string poster = tokenFor(writer, ana, "http://127.0.0.1:7/callback");
    EXPECT_EQ(send("/api/v1/statuses", {{"status", ""}}, poster).status, 422);
    // One character over the limit of 500. This token may post, so the 422s are about the text and
    // not about the right to write.
    EXPECT_EQ(send("/api/v1/statuses", {{"status", std::string(501, 'x')}}, poster).status, 422);
}

TEST_P(Social, TheSignInPageSharesTheGamesFailureLimitAndTokensEndWithTheAccount) {
    const Player ana = registerPlayer("ana@example.com");
    const App app = registerApp("http://127.0.0.1:7/callback");
    const std::string redirect = "http://127.0.0.1:7/callback";
    // The token and the post must come before the failures, since after them the page refuses the
    // player even with the right password.
    const std::string token = tokenFor(app, ana, redirect);
    ASSERT_EQ(send("/api/v1/statuses", {{"status", "shared"}}, token).status, 200);

    // The failures are made through the game's login and the limit is then met on the sign-in
    // page, so the two share one count per address. The password given there is correct, and the
    // answer is still 429.
    for (int i = 0; i < settings.loginFailuresPerEmail; ++i) EXPECT_EQ(logIn(ana.email, "wrong-password").status, 401);
    const auto limited = signIn(authorisation(app, redirect), ana.email, ana.password);
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);

    // The ticket from registration still works, so the account can be deleted while new logins are
    // held back. Its token stops at once, and the post shared earlier leaves the timeline with it.
    ASSERT_EQ(post("player/delete", json::object(), ana.ticket).status, 200);
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", token).status, 401);
    EXPECT_EQ(get("/api/v1/timelines/public").body.size(), 0u);
}

TEST_P(Social, TokensExpireAfterThirtyDays) {
    const Player ana = registerPlayer("ana@example.com");
    const App app = registerApp("http://127.0.0.1:7/callback");
    const std::string token = tokenFor(app, ana, "http://127.0.0.1:7/callback");
    // Thirty days are 720 hours. The token is tried at 719, where it still works, and the two
    // hours added afterwards make 721, just past its end.
    advance(std::chrono::hours(24 * 30 - 1));
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", token).status, 200);
    advance(std::chrono::hours(2));
    EXPECT_EQ(getWith("/api/v1/accounts/verify_credentials", token).status, 401);
}
