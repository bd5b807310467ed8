/*
 * Carries a player through the OAuth authorization-code flow, so that a test can have a bearer
 * token from one call. An app is registered, the form is filled and submitted, the code is cut out
 * of the redirect address and then exchanged for a token; signedIn runs the whole chain. The
 * challenge in the form and the verifier in the exchange both come from kVerifier, so they match
 * unless a test passes another. The redirect address must likewise be the same at both ends.
 */
#pragma once
// What the social API's tests share: an app, the sign-in page's form, codes and tokens.
#include <sodium.h>

#include "support/ServerFixture.h"

namespace {

// PKCE asks for 43 to 128 characters; this has 54.
inline const std::string kVerifier = "the-verifier-of-this-sign-in-is-long-enough-0123456789";

// Makes the S256 challenge. The 32 bytes of the digest become 43 characters and a terminating
// zero, which fit in the 64.
inline std::string s256(const std::string& verifier) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    char text[64];
    sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

// The value of one query parameter of an address.
inline std::string queryValue(const std::string& url, const std::string& name) {
    const auto at = url.find(name + "=");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 1;
    // In "?code=ab&state=x" the value starts at 6 and the "&" is at 8, so two characters are
    // taken. With no "&" after it, the huge length makes substr run to the end.
    return url.substr(start, url.find('&', start) - start);
}

}  // namespace

class Social : public ServerTest {
protected:
    struct App {
        std::string id, secret;
    };

    App registerApp(const std::string& redirects, const std::string& scopes = "read write:statuses") {
        const Reply reply = send("/api/v1/apps", {{"client_name", "Korvalis"}, {"redirect_uris", redirects}, {"scopes", scopes}});
        // An ASSERT returns without a value and cannot stand in a function that returns one, so a
        // failure is recorded and the test goes on.
        EXPECT_EQ(reply.status, 200) << reply.text;
        return {reply.body.value("client_id", ""), reply.body.value("client_secret", "")};
    }

    Reply send(const std::string& path, const httplib::Params& form, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return toReply(client->Post(path.c_str(), headers, form));
    }

    Reply getWith(const std::string& path, const std::string& token) {
        return toReply(client->Get(path.c_str(), {{"Authorization", "Bearer " + token}}));
    }

    // A player signed in to a fresh app: the token, for the given scopes.
    std::string signedIn(const Player& player, const std::string& scope = "read write:statuses") {
        const std::string redirect = "http://127.0.0.1:7/callback";
        return tokenFor(registerApp(redirect, scope), player, redirect, scope);
    }

    httplib::Params authorisation(const App& app, const std::string& redirect, const std::string& scope = "read write:statuses") {
        // The fields are a multimap: a test that changes one must erase it first, or both values
        // are sent.
        return {{"response_type", "code"}, {"client_id", app.id},     {"redirect_uri", redirect},
                {"scope", scope},          {"state", "a b/c"},      {"code_challenge", s256(kVerifier)},
                {"code_challenge_method", "S256"}};
    }

    // What the browser is sent to after the sign-in form; empty when it stays on the page.
    httplib::Result signIn(httplib::Params form, const std::string& email, const std::string& password) {
        form.emplace("email", email);
        form.emplace("password", password);
        form.emplace("decision", "allow");
        return client->Post("/oauth/authorize", form);
    }

    std::string codeFor(const App& app, const Player& player, const std::string& redirect,
                        const std::string& scope = "read write:statuses") {
        const auto result = signIn(authorisation(app, redirect, scope), player.email, player.password);
        EXPECT_TRUE(result && result->status == 302);
        return result ? queryValue(result->get_header_value("Location"), "code") : "";
    }

    Reply exchange(const App& app, const std::string& code, const std::string& redirect,
                   const std::string& verifier = kVerifier) {
        // No secret is sent, so the verifier alone vouches for the app.
        return send("/oauth/token", {{"grant_type", "authorization_code"}, {"client_id", app.id}, {"code", code},
                                     {"redirect_uri", redirect}, {"code_verifier", verifier}});
    }

    std::string tokenFor(const App& app, const Player& player, const std::string& redirect,
                         const std::string& scope = "read write:statuses") {
        return exchange(app, codeFor(app, player, redirect, scope), redirect).body.value("access_token", "");
    }
};
