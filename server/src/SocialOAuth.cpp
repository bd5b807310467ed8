// Registering apps and signing them in: the authorisation page, codes, tokens, revocation.
#include <sodium.h>

#include <algorithm>

#include "Accounts.h"
#include "Crypto.h"
#include "Http.h"
#include "Limits.h"
#include "Database.h"
#include "WebBuild.h"
#include "ResetPage.h"
#include "Rules.h"
#include "Social.h"
#include "SocialAccess.h"

namespace ksrv {

namespace {

using namespace social;

// The size handed to randomHex for client ids, client secrets, codes and access tokens alike.
constexpr std::size_t kSecretBytes = 32;
// Ten minutes, added to the clock when a code is stored and compared again when it is exchanged.
constexpr std::int64_t kCodeLifetimeMs = 10 * kMinuteMs;
// The refusal texts in registerApp repeat these limits as written numbers, so both have to change
// together. The length limit also bounds an app's website address.
constexpr std::size_t kMaxRedirects = 10, kMaxRedirectLength = 2000, kMaxAppName = 100;

// ------------------------------------------------------------------ redirect addresses

// A loopback http address without its port.
std::optional<std::string> loopbackWithoutPort(const std::string& uri) {
    for (const std::string host : {"http://127.0.0.1", "http://[::1]", "http://localhost"}) {
        if (uri.rfind(host, 0) != 0) continue;
        std::size_t rest = host.size();
        if (rest < uri.size() && uri[rest] == ':') {
            std::size_t end = rest + 1;
            while (end < uri.size() && std::isdigit(static_cast<unsigned char>(uri[end]))) ++end;
            if (end == rest + 1) return std::nullopt;
            rest = end;
        }
        if (rest < uri.size() && uri[rest] != '/' && uri[rest] != '?') return std::nullopt;
        return host + uri.substr(rest);
    }
    return std::nullopt;
}

// A private scheme of a native app names its maker's domain backwards (com.example.game:/done).
bool privateScheme(const std::string& uri) {
    const auto colon = uri.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string scheme = uri.substr(0, colon);
    // The dot is what tells an app's own scheme from general ones: "http", "javascript" and "data"
    // have none and fail here, while "com.example.game" passes.
    if (scheme.find('.') == std::string::npos) return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return false;
    // Something has to follow the colon; "com.example.game:" alone is refused.
    return colon + 1 < uri.size();
}

// Used twice: to accept an address at registration, and in readAuthorisation to decide that a code
// challenge is compulsory.
bool nativeRedirect(const std::string& uri) { return loopbackWithoutPort(uri).has_value() || privateScheme(uri); }

// The out-of-band address: the page shows the code and the player types it into the app.
const std::string kOutOfBand = "urn:ietf:wg:oauth:2.0:oob";

// The game's own page on this server, as the request that registers the app reached it: the
// phone page comes back there, over plain http when the server is served so.
bool ownGamePage(const Request& request, const std::string& uri) {
    // The header comes from the client. Any of the listed characters would end the host early or
    // shift it, so that the page built below would no longer point at the host it seems to name.
    const std::string host = request.get_header_value("Host");
    if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos) return false;
    const std::string page = "http://" + host + kWebBuildPath + "/";
    // The address must begin with the page's folder and may go deeper, but may carry no query or
    // fragment. The search starts after the prefix, which holds neither.
    return uri.rfind(page, 0) == 0 && uri.find_first_of("?#", page.size()) == std::string::npos;
}

bool acceptableRedirect(const std::string& uri) {
    // Has to come first: "urn" has no dot, so the address would fail as a private scheme further
    // down.
    if (uri == kOutOfBand) return true;
    // A fragment is refused because withQuery appends to the end of the address: after a "#" the
    // code would land in the fragment and never reach the app's server.
    if (uri.empty() || uri.size() > kMaxRedirectLength || uri.find('#') != std::string::npos) return false;
    // Spaces and control characters go no further, since the address is later stored in a list
    // split at white space and written into a Location header.
    for (unsigned char c : uri)
        if (c <= 0x20 || c == 0x7F) return false;
    if (uri.rfind("https://", 0) == 0) return uri.size() > 8;
    return nativeRedirect(uri);
}

// Exactly one of the registered addresses, character for character (a loopback port too).
bool redirectMatches(const std::vector<std::string>& registered, const std::string& uri) {
    return std::find(registered.begin(), registered.end(), uri) != registered.end();
}

// The redirect address as a CSP source: its origin (scheme, host, port) for http and https, its
// scheme for a native app's own one; empty when the address cannot be written as one.
std::string redirectSource(const std::string& uri) {
    const auto colon = uri.find(':');
    if (colon == std::string::npos) return "";
    const std::string scheme = uri.substr(0, colon);
    std::string source;
    if (scheme == "http" || scheme == "https") {
        if (uri.compare(colon, 3, "://") != 0) return "";
        // Without a path or query, end is npos and the whole address is the origin.
        const std::size_t start = colon + 3, end = uri.find_first_of("/?", start);
        source = uri.substr(0, end);
        const std::string authority = source.substr(start);
        // The result is pasted into a policy header, where a semicolon or a space would start a
        // new directive or source. An authority with any other character than these gives no
        // source at all.
        if (authority.empty() || authority.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789.-:[]") != std::string::npos)
            return "";
    } else if (privateScheme(uri)) {
        source = scheme + ":";
    }
    return source;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of(" \n\r\t", at);
        // Separators in a row give end == at and add no empty word: "a  b" gives "a" and "b". The
        // last word has no separator behind it, so it runs to the end of the text and the loop
        // stops.
        if (end != at) words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return words;
}

// The counterpart of splitWords for storing redirect addresses. The words came out of splitWords,
// so none holds a line break and the list reads back as it was.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
    return text;
}

std::string withQuery(const std::string& uri, const std::string& query) {
    return uri + (uri.find('?') == std::string::npos ? "?" : "&") + query;
}

// ------------------------------------------------------------------ apps

struct App {
    // Only the hash of the secret is stored; the secret itself appears once, in the answer to the
    // registration.
    std::string clientId, secretHash, name, website;
    std::vector<std::string> redirects;
    // The upper bound for what the app may ask a player for later; readAuthorisation refuses any
    // scope outside it.
    Scopes scopes;
};

// An unknown id is no error here: the early return leaves only the lambda and app stays empty, and
// each caller answers in its own way.
std::optional<App> findApp(Service& service, const std::string& clientId) {
    std::optional<App> app;
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query(
            "SELECT secret_hash, name, website, redirect_uris, scopes FROM social_apps WHERE client_id = ?", {clientId});
        if (rows.empty()) return;
        app = App{clientId, textOf(rows[0][0]), textOf(rows[0][1]), textOf(rows[0][2]),
                  splitWords(textOf(rows[0][3])), scopesOf(textOf(rows[0][4]))};
    });
    return app;
}

// sodium_memcmp takes one length for both sides, so the sizes are compared first. Its running time
// does not depend on where the bytes differ, which keeps the time of a wrong guess from telling
// how much of it was right.
bool secretMatches(const Service& service, const App& app, const std::string& secret) {
    const std::string hash = service.tokenHash(secret);
    return hash.size() == app.secretHash.size() &&
           sodium_memcmp(hash.data(), app.secretHash.data(), hash.size()) == 0;
}

// Needs no token, since an app has none yet; the allowance per address is what holds it back. The
// body is checked in full before the transaction, so a malformed registration does not use up any
// allowance.
void registerApp(const Request& request, Response& response, Service& service) {
    const json body = jsonBody(request);
    const std::string name = param(request, body, "client_name").value_or("");
    if (name.empty() || codePoints(name) > kMaxAppName)
        throw Refusal{422, "Validation failed: the app's name must be 1 to 100 characters", ""};
    // The addresses arrive as one text separated by white space. A missing field and one with only
    // spaces both give an empty list, which is refused.
    const std::vector<std::string> redirects = splitWords(param(request, body, "redirect_uris").value_or(""));
    if (redirects.empty() || redirects.size() > kMaxRedirects)
        throw Refusal{422, "Validation failed: give 1 to 10 redirect addresses", ""};
    for (const std::string& r : redirects)
        if (!acceptableRedirect(r) && !ownGamePage(request, r))
            throw Refusal{422, "Validation failed: a redirect address must be https, or http on the loopback "
                               "address, or a native app's own scheme", ""};
    // An app that names no scopes is registered for "read" alone.
    const Scopes scopes = scopesOf(param(request, body, "scopes").value_or("read"));
    if (!knownScopes(scopes)) throw Refusal{422, "Validation failed: an unknown scope was asked for", ""};
    const std::string website = param(request, body, "website").value_or("");
    if (website.size() > kMaxRedirectLength)
        throw Refusal{422, "Validation failed: the website address must be at most 2000 characters", ""};
    const std::string clientId = randomHex(kSecretBytes);
    const std::string secret = randomHex(kSecretBytes);
    // The allowance is taken in the same transaction as the insert and before it; when it is used
    // up, the exception leaves the lambda and no app is stored.
    service.db->transaction([&](Transaction& tx) {
        try {
            takeAddressAllowance(tx, service, "app", request.remote_addr, service.settings.appsPerAddress);
        } catch (const ApiError& limited) {
            throw Refusal{429, "Too many apps were registered from this address. Please try again later.", ""};
        }
        tx.execute("INSERT INTO social_apps (client_id, secret_hash, name, website, redirect_uris, scopes, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {clientId, service.tokenHash(secret), name, website, joinLines(redirects), scopeText(scopes),
                    service.nowMs()});
    });
    // "id" is only the first 16 characters of the client id and is not used for any lookup here.
    // The addresses are given both as one text and as a list, and an empty website becomes null.
    social::sendJson(response, 200,
             {{"id", clientId.substr(0, 16)},
              {"name", name},
              {"website", website.empty() ? json(nullptr) : json(website)},
              {"scopes", splitWords(scopeText(scopes))},
              {"redirect_uri", joinLines(redirects)},
              {"redirect_uris", redirects},
              {"client_id", clientId},
              {"client_secret", secret},
              {"vapid_key", ""}});
}

// ------------------------------------------------------------------ the authorisation page

// What an authorisation request asks for, once its app and redirect address are known good.
struct Asked {
    App app;
    // The state is handed back to the app as it came, on success and on refusal. An empty
    // challenge means that none was sent.
    std::string redirect, state, challenge;
    // What this request asks for, which may be less than the app registered; the code and later
    // the token carry these scopes and not the app's.
    Scopes scopes;
};

// A request whose app or redirect address is wrong must not send the browser anywhere.
struct BadAuthorisation {
    // Shown, escaped, on a page of this server with status 400.
    std::string reason;
};
// The app and address are fine, so the refusal goes back to the app.
struct RedirectedRefusal {
    // Thrown only after the redirect has been matched against the app's registered addresses, so
    // the browser is sent nowhere else.
    std::string redirect, error, state;
};

// Runs for the page and again for the posted form, because the hidden fields come back from the
// browser and could have been changed. The order matters: app and redirect address are checked
// first, and only then may a refusal be sent to that address.
Asked readAuthorisation(const Request& request, Service& service) {
    const json none = json::object();
    const auto app = findApp(service, param(request, none, "client_id").value_or(""));
    if (!app) throw BadAuthorisation{"This app is not known here."};
    Asked asked{*app, param(request, none, "redirect_uri").value_or(""), param(request, none, "state").value_or(""), "",
                {}};
    if (!redirectMatches(app->redirects, asked.redirect))
        throw BadAuthorisation{"The redirect address is not one the app registered."};
    if (param(request, none, "response_type").value_or("") != "code")
        throw RedirectedRefusal{asked.redirect, "unsupported_response_type", asked.state};
    // Without a scope the request means "read", which still has to be among the app's registered
    // scopes.
    asked.scopes = scopesOf(param(request, none, "scope").value_or("read"));
    for (const std::string& s : asked.scopes)
        if (!app->scopes.count(s)) throw RedirectedRefusal{asked.redirect, "invalid_scope", asked.state};
    if (!knownScopes(asked.scopes)) throw RedirectedRefusal{asked.redirect, "invalid_scope", asked.state};
    // Three cases follow. No challenge and a native address: refused. No challenge and another
    // address: allowed, and issueToken then insists on the client secret. A challenge: it must use
    // S256 and have the right shape, whatever the address.
    asked.challenge = param(request, none, "code_challenge").value_or("");
    // A challenge sent without a method counts as "plain", the default of the standard, and is
    // then refused below because only S256 is taken.
    const std::string method = param(request, none, "code_challenge_method").value_or(asked.challenge.empty() ? "" : "plain");
    // An S256 challenge is 32 bytes in unpadded base64url, which makes 43 characters; 43 to 128 is
    // the range the standard sets.
    const bool challengeShape = asked.challenge.size() >= 43 && asked.challenge.size() <= 128 &&
                                asked.challenge.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                                  "0123456789-._~") == std::string::npos;
    // A native app cannot keep a secret, so it proves with S256 that the code is its own.
    if (asked.challenge.empty() ? nativeRedirect(asked.redirect) : (method != "S256" || !challengeShape))
        throw RedirectedRefusal{asked.redirect, "invalid_request", asked.state};
    return asked;
}

// Nothing is kept on the server between showing the page and posting it: the whole request travels
// in hidden fields. After a failed sign-in the page comes again with the refusal and the e-mail
// filled in, but never the password.
void sendAuthorisationPage(Response& response, int status, const Asked& asked, const std::string& refusal,
                           const std::string& email) {
    // The values come from the request's address, so each is escaped before it goes into an
    // attribute; a quote in the state would otherwise end the attribute and add markup.
    auto hidden = [](const char* name, const std::string& value) {
        return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + htmlEscape(value) + "\">";
    };
    std::string allowed;
    // Scopes are put into plain words by their beginning: "write:statuses" gives "post on your
    // behalf", "read:lists" gives "see your name and picture", and anything else is shown by its
    // own name, escaped.
    for (const std::string& s : asked.scopes)
        allowed += std::string("<li>") +
                   (s.rfind("write", 0) == 0 ? "post on your behalf" : s == "profile" || s.rfind("read", 0) == 0
                                                                           ? "see your name and picture"
                                                                           : "use " + htmlEscape(s)) +
                   "</li>";
    std::string content;
    if (!refusal.empty()) content += "<p class=\"refusal\">" + htmlEscape(refusal) + "</p>";
    // The Deny button carries formnovalidate because e-mail and password are required fields:
    // without it the browser would not let a player refuse before filling them in.
    content += "<p><b>" + htmlEscape(asked.app.name) + "</b> asks to sign in with your game account and to:</p><ul>" +
               allowed + "</ul><form method=\"post\" action=\"/oauth/authorize\">" + hidden("response_type", "code") +
               hidden("client_id", asked.app.clientId) + hidden("redirect_uri", asked.redirect) +
               hidden("scope", scopeText(asked.scopes)) + hidden("state", asked.state) +
               hidden("code_challenge", asked.challenge) +
               (asked.challenge.empty() ? "" : hidden("code_challenge_method", "S256")) +
               "<label for=\"email\">E-mail</label><input id=\"email\" name=\"email\" type=\"email\" "
               "autocomplete=\"username\" value=\"" + htmlEscape(email) + "\" required>"
               "<label for=\"password\">Password</label><input id=\"password\" name=\"password\" type=\"password\" "
               "autocomplete=\"current-password\" required>"
               "<button type=\"submit\" name=\"decision\" value=\"allow\">Sign in and allow</button>"
               "<button type=\"submit\" name=\"decision\" value=\"deny\" formnovalidate>Deny</button></form>";
    sendHtmlPage(response, status, "Sign in", content);
    // The page that takes the password is never shown inside another site's frame.
    response.set_header("X-Frame-Options", "DENY");
    // A browser holds the redirect that follows the form to form-action too, so the app's
    // registered address is allowed besides the page itself.
    const std::string target = redirectSource(asked.redirect);
    response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; "
                                                   "frame-ancestors 'none'; form-action 'self'" +
                                                       (target.empty() ? "" : " " + target));
}

// The out-of-band answer: a page the player copies the code from, or reads the refusal on.
// The code's field selects itself when it gets the focus: the page's policy lets that one
// handler run by its hash (the SHA-256 of its text), and no other script.
void sendOutOfBandPage(Response& response, const std::string& code, const std::string& error) {
    // This text and the hash below belong together: change one character of the handler and the
    // browser stops running it until the hash is computed anew.
    constexpr const char* kSelect = "this.select()";
    constexpr const char* kSelectHash = "'sha256-biFQTroSCI3Z5BmsMGyEE2jFZdwjjG1Oe7JLytgH6jM='";
    // An empty code stands for a refusal; redirectTo passes whichever of the two it found in the
    // query.
    if (code.empty()) {
        sendHtmlPage(response, 200, "Sign in",
                     "<p class=\"refusal\">The sign-in did not go through (" + htmlEscape(error) + ").</p>");
    } else {
        sendHtmlPage(response, 200, "Sign in",
                     "<p>Copy this code into the app:</p><p><input id=\"code\" readonly value=\"" + htmlEscape(code) +
                         "\" size=\"70\" autofocus onfocus=\"" + kSelect + "\"></p>");
    }
    // The page may show a live code, so it must not stay in a cache.
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Frame-Options", "DENY");
    // A hash by itself covers script elements only; 'unsafe-hashes' extends it to inline event
    // handlers such as onfocus.
    response.set_header("Content-Security-Policy", std::string("default-src 'none'; script-src 'unsafe-hashes' ") +
                                                       kSelectHash +
                                                       "; style-src 'unsafe-inline'; frame-ancestors 'none'");
}

// The single way out of the authorisation, for codes and refusals alike. Callers build the query
// once, and for the out-of-band address the values are picked out of it again.
void redirectTo(Response& response, const std::string& uri, const std::string& query) {
    if (uri == kOutOfBand) {
        // With "code=ab&state=x", "code" is found at 0 and ends at 7, giving "ab". Looking for
        // "error" tries position 0, then 8, then stops at 16 and gives an empty string. The name
        // is compared at the start of each piece, so it cannot match inside a value. Nothing is
        // percent-decoded, which suits the codes and error words passed here.
        const auto parsed = [&](const std::string& name) {
            const std::string key = name + "=";
            for (std::size_t at = 0; at <= query.size();) {
                // After the last "&" find gives npos; min turns that into the end of the query, so
                // that at grows past it and the loop ends.
                const std::size_t end = std::min(query.find('&', at), query.size());
                if (query.compare(at, key.size(), key) == 0) return query.substr(at + key.size(), end - at - key.size());
                at = end + 1;
            }
            return std::string();
        };
        return sendOutOfBandPage(response, parsed("code"), parsed("error"));
    }
    // After a 302 browsers fetch the target with GET and drop the posted form. A 307 would repeat
    // the POST and hand the player's password to the app.
    response.status = 302;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Location", withQuery(uri, query));
}

// The same check and the same failure count as the game's own log-in.
std::optional<std::string> passwordOwner(Service& service, const std::string& emailTyped, const std::string& password,
                                         const std::string& address, std::string& refusal) {
    // Lower-cased once, before counting, so that the count and the later acceptance see the same
    // spelling however the address was typed.
    const std::string email = asciiLower(emailTyped);
    LogInAttempt attempt;
    try {
        // The attempt is counted before the password is looked at, so a wrong guess cannot go
        // uncounted.
        attempt = countLogInAttempt(service, email, address);
    } catch (const ApiError& limited) {
        refusal = limited.what();
        return std::nullopt;
    }
    // The password is compared outside the transaction. Only a right one goes on to
    // acceptLogInAttempt, which can still turn the attempt down, and accepted then takes its
    // answer.
    bool accepted = passwordOfAttempt(attempt, password);
    if (accepted) service.db->transaction([&](Transaction& tx) { accepted = acceptLogInAttempt(tx, service, attempt, email); });
    if (!accepted) {
        // The same words whatever was wrong, so the page does not tell whether an account with
        // that e-mail exists.
        refusal = "Invalid e-mail address or password.";
        return std::nullopt;
    }
    return attempt.playerId;
}

void authorisationRoute(const Request& request, Response& response, Service& service, bool posted) {
    try {
        const Asked asked = readAuthorisation(request, service);
        if (!posted) return sendAuthorisationPage(response, 200, asked, "", "");
        // Checked before the e-mail and password are read, so denying needs no account and counts
        // no attempt. Any other value of decision, or none, goes on to the sign-in and still needs
        // the right password.
        if (request.get_param_value("decision") == "deny")
            return redirectTo(response, asked.redirect,
                              "error=access_denied&state=" + percentEncoded(asked.state));
        const std::string email = request.get_param_value("email");
        std::string refusal;
        const auto player = passwordOwner(service, email, request.get_param_value("password"), request.remote_addr, refusal);
        // The status is chosen by how the refusal begins: the text from the log-in limit is
        // recognised by "Too many" and gives 429, anything else 401. Rewording that message
        // changes the status.
        if (!player) return sendAuthorisationPage(response, refusal.rfind("Too many", 0) == 0 ? 429 : 401, asked, refusal, email);
        const std::string code = randomHex(kSecretBytes);
        service.db->transaction([&](Transaction& tx) {
            // Expired codes are cleared whenever a new one is stored. Used codes stay until they
            // expire, because issueToken has to recognise one that is shown a second time.
            tx.execute("DELETE FROM social_codes WHERE expires_at <= ?", {service.nowMs()});
            // The code is stored as a hash, together with all it was granted for: app, player,
            // redirect address, scopes and challenge. The exchange is checked against this row.
            tx.execute("INSERT INTO social_codes (code_hash, client_id, player_id, redirect_uri, scopes, challenge, "
                       "expires_at, used) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                       {service.tokenHash(code), asked.app.clientId, *player, asked.redirect, scopeText(asked.scopes),
                        asked.challenge, service.nowMs() + kCodeLifetimeMs});
        });
        // Sent only after the transaction, so the app cannot arrive with a code that is not stored
        // yet. The state is the app's own text and has to be encoded.
        redirectTo(response, asked.redirect, "code=" + code + "&state=" + percentEncoded(asked.state));
    } catch (const BadAuthorisation& bad) {
        sendHtmlPage(response, 400, "Sign in", "<p class=\"refusal\">" + htmlEscape(bad.reason) + "</p>");
    } catch (const RedirectedRefusal& refused) {
        // The error is one of the fixed words thrown by readAuthorisation, so it goes into the
        // query unencoded; the state does not.
        redirectTo(response, refused.redirect, "error=" + refused.error + "&state=" + percentEncoded(refused.state));
    }
}

// ------------------------------------------------------------------ tokens

std::string s256(const std::string& verifier) {
    // The 32-byte digest becomes 43 characters; the text buffer is one longer because
    // sodium_base64_ENCODED_LEN counts the closing zero. The variant has to be the URL one without
    // padding, or the result would never equal a challenge built by the standard.
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    char text[sodium_base64_ENCODED_LEN(sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The client's id and secret from an HTTP Basic header (each part form-encoded), if one is sent.
std::optional<std::pair<std::string, std::string>> basicCredentials(const Request& request) {
    const std::string header = request.get_header_value("Authorization");
    // No header, or one of another scheme such as Bearer, means that no Basic credentials were
    // sent. Once the scheme is Basic, a malformed value is refused and not passed over.
    if (header.size() < 6 || asciiLower(header.substr(0, 6)) != "basic ") return std::nullopt;
    std::string encoded = header.substr(6);
    while (!encoded.empty() && encoded.front() == ' ') encoded.erase(0, 1);
    // Decoded base64 is shorter than its text, so a buffer of the same size is enough; it is cut
    // to the real length afterwards.
    std::string raw(encoded.size(), '\0');
    std::size_t length = 0;
    // No end pointer is passed, so libsodium reports an error if characters are left over after
    // the base64.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), encoded.c_str(), encoded.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        throw Refusal{401, "invalid_client", "Client authentication failed."};
    raw.resize(length);
    // The first colon separates the parts before they are decoded, so a colon inside one has to
    // arrive encoded: "app:se%3Acret" gives "app" and "se:cret".
    const auto colon = raw.find(':');
    if (colon == std::string::npos) throw Refusal{401, "invalid_client", "Client authentication failed."};
    return std::make_pair(percentDecoded(raw.substr(0, colon), true), percentDecoded(raw.substr(colon + 1), true));
}

// The app named by client_id (in the body, or in a Basic header), with its secret when one is given.
App authenticatedApp(const Request& request, const json& body, Service& service, bool& withSecret) {
    // One refusal for an unknown app, a wrong secret and mixed credentials, so the answer does not
    // tell which it was.
    const Refusal invalidClient{401, "invalid_client", "Client authentication failed."};
    const auto basic = basicCredentials(request);
    std::string clientId = param(request, body, "client_id").value_or("");
    auto secret = param(request, body, "client_secret");
    if (basic) {
        // One way of authenticating at a time, and the same client either way.
        if (secret || (!clientId.empty() && clientId != basic->first)) throw invalidClient;
        clientId = basic->first;
        secret = basic->second;
    }
    const auto app = findApp(service, clientId);
    if (!app) throw invalidClient;
    // A missing secret is not refused here, since a native app has none; issueToken reads this
    // flag to decide whether that is enough. A secret that is given has to be right, even when a
    // code challenge would have sufficed.
    withSecret = secret.has_value();
    if (secret && !secretMatches(service, *app, *secret)) throw invalidClient;
    return *app;
}

void issueToken(const Request& request, Response& response, Service& service) {
    const json body = jsonBody(request);
    bool withSecret = false;
    const App app = authenticatedApp(request, body, service, withSecret);
    if (param(request, body, "grant_type").value_or("") != "authorization_code")
        throw Refusal{400, "unsupported_grant_type", "Only authorization codes are exchanged here."};
    const std::string code = param(request, body, "code").value_or("");
    const std::string redirect = param(request, body, "redirect_uri").value_or("");
    const std::string verifier = param(request, body, "code_verifier").value_or("");
    const Refusal invalidGrant{400, "invalid_grant", "The code is invalid, expired or already used."};
    // Drawn before the transaction, but it leaves the server only if granted ends up true.
    const std::string token = randomHex(kSecretBytes);
    std::string scopes;
    // Set as the last step of the exchange. The early returns leave it false and end the lambda
    // without an exception, because the used mark and the removal of an earlier token have to
    // last; the refusal is thrown only after the transaction.
    bool granted = false;
    service.db->transaction([&](Transaction& tx) {
        const std::string hash = service.tokenHash(code);
        // Taking the code and checking it are one step, so a code is exchanged once; a
        // failed exchange uses it up too.
        if (tx.execute("UPDATE social_codes SET used = 1 WHERE code_hash = ? AND used = 0 AND expires_at > ?",
                       {hash, service.nowMs()}) != 1) {
            // A code shown twice was seen by someone else: the token it gave first ends.
            const auto used = tx.query("SELECT token_hash FROM social_codes WHERE code_hash = ? AND used = 1", {hash});
            // The hash is missing when the first exchange of the code failed, and then there is no
            // token to end.
            if (!used.empty() && !textOf(used[0][0]).empty())
                tx.execute("DELETE FROM social_tokens WHERE token_hash = ?", {textOf(used[0][0])});
            return;
        }
        // The update above changed one row with this hash, so the row is there and rows[0] needs
        // no check.
        const auto rows =
            tx.query("SELECT client_id, player_id, redirect_uri, scopes, challenge FROM social_codes WHERE code_hash = ?",
                     {hash});
        const std::string challenge = textOf(rows[0][4]);
        // A code is good only for the app it was given to and with the redirect address it was
        // asked for.
        if (textOf(rows[0][0]) != app.clientId || textOf(rows[0][2]) != redirect) return;
        // Without a challenge the client secret must have been sent. With one, the verifier must
        // hash to it, and a right secret does not replace that; a missing verifier is hashed as an
        // empty text and does not match.
        if (challenge.empty() ? !withSecret : !sameText(s256(verifier), challenge)) return;
        scopes = textOf(rows[0][3]);
        if (!lockPlayer(tx, textOf(rows[0][1]))) return;  // the account was deleted meanwhile
        const std::string tokenHash = service.tokenHash(token);
        // The scopes come from the stored code, so an app cannot widen them in this request. As
        // with codes, only the token's hash is kept.
        tx.execute("INSERT INTO social_tokens (token_hash, client_id, player_id, scopes, created_at) VALUES (?, ?, ?, ?, ?)",
                   {tokenHash, app.clientId, textOf(rows[0][1]), scopes, service.nowMs()});
        // Ties the token to its code, so that a second showing of the code can find and end this
        // token.
        tx.execute("UPDATE social_codes SET token_hash = ? WHERE code_hash = ?", {tokenHash, hash});
        granted = true;
    });
    if (!granted) throw invalidGrant;
    // The clock runs in milliseconds and the answer gives whole seconds: 1700000000999 becomes
    // 1700000000.
    social::sendJson(response, 200,
             {{"access_token", token}, {"token_type", "Bearer"}, {"scope", scopes}, {"created_at", service.nowMs() / 1000}});
}

void revokeToken(const Request& request, Response& response, Service& service) {
    const json body = jsonBody(request);
    bool withSecret = false;
    const App app = authenticatedApp(request, body, service, withSecret);
    const std::string token = param(request, body, "token").value_or("");
    // An app ends its own tokens only; an unknown token is no error.
    bool another = false;
    // The owner is looked up and the token deleted in one transaction. For an unknown token the
    // DELETE touches no row and the answer is still 200, so an app can repeat a revocation.
    service.db->transaction([&](Transaction& tx) {
        const std::string hash = service.tokenHash(token);
        const auto rows = tx.query("SELECT client_id FROM social_tokens WHERE token_hash = ?", {hash});
        if (!rows.empty() && textOf(rows[0][0]) != app.clientId) {
            // Leaves the lambda before the DELETE, so another app's token stays valid; the flag
            // carries the refusal out of the transaction.
            another = true;
            return;
        }
        tx.execute("DELETE FROM social_tokens WHERE token_hash = ?", {hash});
    });
    if (another) throw Refusal{403, "unauthorized_client", "You are not authorized to revoke this token."};
    social::sendJson(response, 200, json::object());
}

}  // namespace

// The handlers keep a reference to the service, which has to outlive the router. The JSON routes
// get their cross-site headers after answer, so refusals carry them too; the authorisation page
// gets none, as it is opened by the browser itself and not read by another site's script.
void addSocialRoutes(Router& server, Service& service) {
    server.Post("/api/v1/apps", [&service](const Request& request, Response& response) {
        answer(response, [&] { registerApp(request, response, service); });
        withCors(response);
    });
    for (const bool posted : {false, true}) {
        // posted is captured by value, since the loop variable is gone by the time a request
        // arrives. The same handler serves both methods and differs only in this flag.
        auto route = [&service, posted](const Request& request, Response& response) {
            answer(response, [&] { authorisationRoute(request, response, service, posted); });
        };
        // Some clients open the page with a slash at the end; its form posts to the one address.
        if (posted) server.Post("/oauth/authorize", route, Cost::Password);
        else server.Get("/oauth/authorize(/)?", route);
    }
    server.Post("/oauth/token", [&service](const Request& request, Response& response) {
        answer(response, [&] { issueToken(request, response, service); });
        withCors(response);
    });
    server.Post("/oauth/revoke", [&service](const Request& request, Response& response) {
        answer(response, [&] { revokeToken(request, response, service); });
        withCors(response);
    });
    // One call to addSocialRoutes thus sets up the sign-in together with the API and instance
    // routes.
    addSocialApiRoutes(server, service);
    addSocialInstanceRoutes(server, service);
}

}  // namespace ksrv
