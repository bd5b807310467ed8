/*
 * Signs the player in to a social server with OAuth's authorization code flow and PKCE, then uses
 * the token to read the account, fetch its picture and post shares. A sign-in gets a client from
 * withApp, opens the authorize page in the browser, receives a code through a local listener, the
 * web page's own address or the player's typing, and trades it for a token in exchange. Each
 * attempt takes a number from signIns_, and steps that come back with an old number are dropped.
 * The token is kept with the server that issued it, in memory and in the credential store, from
 * which initialise restores it.
 */
#include "online/NetworkSocialClient.h"
#include <sodium.h>
#include <cstring>
#include <sstream>
#include <utility>
#include <nlohmann/json.hpp>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/LoopbackRedirect.h"
#include "platform/net/UrlText.h"
#include "platform/render/PictureDecoder.h"
#include "platform/store/CredentialStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

using nlohmann::json;

namespace {

// Gives URL-safe text without padding: 16 bytes make 22 characters, and 32 make 43, the shortest
// verifier PKCE allows.
std::string randomText(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string text(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts the closing zero byte, which must not stay inside the string.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The PKCE challenge. It hashes the verifier's text and not the random bytes behind it, because
// the server repeats the hash on the text it gets in exchange.
std::string s256(const std::string& verifier) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    char text[sodium_base64_ENCODED_LEN(sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

// Serves both as a URL query and as a form body. Names and values are escaped, so an & inside a
// value goes out as %26 and does not start a new field. An empty form gives an empty string.
std::string formText(const std::vector<std::pair<std::string, std::string>>& form) {
    std::string out;
    for (const auto& [k, v] : form) out += (out.empty() ? "" : "&") + kv::percentEncoded(k) + "=" + kv::percentEncoded(v);
    return out;
}

// A missing key, a null and a number all read as empty, which the callers take as absent.
std::string textAt(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The refusal a server gave, or what went wrong on the way.
std::string problem(const NetworkSocialClient::Reply& reply) {
    // From the most basic trouble to the most specific: no answer, an oversized one, then OAuth's
    // readable description before its short error code. The bare status is the last resort.
    if (!reply.answered) return NetworkSocialClient::kUnreachable;
    if (reply.tooLong) return "The social server's answer is too large.";
    const json j = json::parse(reply.body, nullptr, false);
    if (j.is_object()) {
        const std::string description = textAt(j, "error_description");
        if (!description.empty()) return description;
        const std::string error = textAt(j, "error");
        if (!error.empty()) return error;
    }
    return "The social server answered with an error (HTTP " + std::to_string(reply.status) + ").";
}

// Anything but a complete 200 with a JSON object comes back as a null value, so callers need only
// ask is_object() and then turn to problem() for the reason.
json objectOf(const NetworkSocialClient::Reply& reply) {
    if (!reply.answered || reply.tooLong || reply.status != 200) return json();
    json j = json::parse(reply.body, nullptr, false);
    return j.is_object() ? j : json();
}

// A damaged entry counts as no entry: the player is then signed out, or the app is registered
// again.
std::optional<json> storedJson(const char* key) {
    if (!kv::Runtime::hasCurrent()) return std::nullopt;
    const auto text = kv::Runtime::current().credentials().load(key);
    if (!text) return std::nullopt;
    json j = json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

// A failed save is only logged. The sign-in still holds in memory for this run but will not be
// there at the next start.
void store(const char* key, const json& value) {
    if (kv::Runtime::hasCurrent() && !kv::Runtime::current().credentials().save(key, value.dump()))
        kv::Log::error("The social sign-in could not be kept on this device");
}

// Only the hash of the verifier travels through the browser; the verifier itself is held back
// until the exchange. The state comes back with the redirect and ties it to this request.
std::string authorizeUrl(const std::string& server, const std::string& clientId, const std::string& redirectUri,
                         const std::string& scopes, const std::string& state, const std::string& verifier) {
    return server + "/oauth/authorize?" +
           formText({{"response_type", "code"},
                     {"client_id", clientId},
                     {"redirect_uri", redirectUri},
                     {"scope", scopes},
                     {"state", state},
                     {"code_challenge", s256(verifier)},
                     {"code_challenge_method", "S256"}});
}

#ifdef __EMSCRIPTEN__
// The page's sign-in goes to the server's page in the same tab and comes back to the game's
// own address with the code; what it needs then waits in the tab's session storage.
constexpr int kPageTextBytes = 8192;

// 0: the page's own address (origin and path); 1: the query the page came back with from
// the sign-in (page.js moved it out of the address bar); 2: the sign-in that went there.
// The last two are taken out of the tab's session storage.
std::string pageText(int which) {
    std::string text(kPageTextBytes, '\0');
    // A text that does not fit with its closing zero comes back empty, never cut: 8191 bytes pass
    // and 8192 do not. If the browser refuses its storage the result is empty too.
    const int length = EM_ASM_INT(
        {
            var s = '';
            try {
                if ($0 == 0) s = location.origin + location.pathname;
                else {
                    var key = $0 == 1 ? 'korvalisSocialReturn' : 'korvalisSocialSignIn';
                    s = sessionStorage.getItem(key) || '';
                    // Taken out as it is read, so reloading the page does not run the same sign-in
                    // again.
                    sessionStorage.removeItem(key);
                }
            } catch (e) {}
            if (lengthBytesUTF8(s) >= $2) return 0;
            stringToUTF8(s, $1, $2);
            return lengthBytesUTF8(s);
        },
        which, text.data(), kPageTextBytes);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}
#endif

}  // namespace

NetworkSocialClient::NetworkSocialClient(std::string server, std::string clientId)
    : server_(server), ownServer_(std::move(server)), clientId_(std::move(clientId)),
      worker_(kConnectTimeoutMs, kRequestTimeoutMs, kMaxReplyBytes) {
    // randomText and s256 depend on the library started here. A second start returns 1, which is
    // no error, so only negative values are reported.
    if (sodium_init() < 0) kv::Log::error("The crypto library cannot start");
}

// The flag is cleared first: answers and redirects already posted to the main thread check it
// before they touch this object. Closing the listener comes after.
NetworkSocialClient::~NetworkSocialClient() {
    *alive_ = false;
    redirect_.reset();
}

// Affects later sign-ins only. A player already signed in stays so, since requests with the token
// go to tokenServer_. An empty name goes back to the server given at construction.
void NetworkSocialClient::useServer(const std::string& server) { server_ = server.empty() ? ownServer_ : server; }

// Translates the one permission known here and ignores others: public_profile gives "read:accounts
// write:statuses", an empty list just "write:statuses".
std::string NetworkSocialClient::scopesFor(const std::vector<std::string>& permissions) {
    std::string scopes;
    for (const std::string& p : permissions)
        if (p == "public_profile") scopes = "read:accounts";
    // A share is a post made with the player's sign-in.
    return scopes.empty() ? "write:statuses" : scopes + " write:statuses";
}

std::string NetworkSocialClient::shareText(const SocialShareContent& content) {
    return content.title + "\n" + content.description + "\n\n" + content.contentUrl;
}

// ------------------------------------------------------------------ requests

void NetworkSocialClient::send(Job job) {
    // Answered at once with an empty reply, which problem() reports as unreachable.
    if (!kv::Runtime::hasCurrent()) {
        if (job.done) job.done(Reply{});
        return;
    }
    HttpWorker::Request request;
    request.post = job.post;
    request.url = job.url;
    request.body = formText(job.form);
    if (job.post) request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    if (!job.token.empty()) request.headers.push_back("Authorization: Bearer " + job.token);
    if (!job.idempotencyKey.empty()) request.headers.push_back("Idempotency-Key: " + job.idempotencyKey);
    // Many of these handlers capture the client, so an answer that finds it destroyed is dropped
    // without calling done.
    worker_.send(std::move(request), kv::Runtime::current(),
                 [done = std::move(job.done), alive = alive_](const HttpWorker::Reply& reply) {
                     if (*alive && done) done(reply);
                 });
}

bool NetworkSocialClient::waitForAnswers() { return worker_.waitForAnswers(); }

// Goes to the server that issued the token, not to the one now chosen by useServer, so the token
// is not shown to another server.
void NetworkSocialClient::authorised(bool post, const std::string& path, Form form,
                                     std::function<void(const Reply&)> done, const std::string& idempotencyKey) {
    Job job;
    job.post = post;
    job.url = tokenServer_ + path;
    job.form = std::move(form);
    job.token = *token_;
    job.idempotencyKey = idempotencyKey;
    // The token is compared with the one sent, so a late 401 for an old token does not end a newer
    // sign-in. It is forgotten before done runs, and exchange relies on that when it reads
    // isSignedIn() in its handler.
    job.done = [this, done = std::move(done), sentWith = job.token](const Reply& reply) {
        // A token the server no longer takes (revoked, expired, its account gone) signs the player out.
        if (reply.answered && reply.status == 401 && *token_ == sentWith) forgetToken();
        done(reply);
    };
    send(std::move(job));
}

// Clears memory and store together; otherwise the next start would bring the token back. The app's
// registration is kept for the next sign-in.
void NetworkSocialClient::forgetToken() {
    token_->clear();
    tokenServer_.clear();
    if (kv::Runtime::hasCurrent()) kv::Runtime::current().credentials().remove(kTokenKey);
}

// ------------------------------------------------------------------ the service

void NetworkSocialClient::initialise(Ready ready, Shown shown) {
    // Called with false once the browser has been opened for a sign-in and with true when the game
    // takes over again, by a redirect or a cancel.
    shown_ = std::move(shown);
    if (const auto stored = storedJson(kTokenKey)) {
        *token_ = textAt(*stored, "token");
        tokenServer_ = textAt(*stored, "server");
        // A token without its server has nowhere to be sent, so it counts as signed out.
        if (tokenServer_.empty()) token_->clear();
    }
    // Means only that a server is set. Nothing is asked of it here, so a revoked token shows up at
    // its first use.
    initialised_ = !server_.empty();
#ifdef __EMSCRIPTEN__
    // Comes after the stored token is loaded, so a sign-in finished on the page replaces it. The
    // exchange is a request of its own, and ready does not wait for it.
    comeBackToThePage();
#endif
    if (ready) ready(initialised_);
}

#ifdef __EMSCRIPTEN__
void NetworkSocialClient::comeBackToThePage() {
    const auto query = kv::LoopbackRedirect::parseQuery(pageText(1));
    // An ordinary page load has no state and stops here, before the saved sign-in is taken out of
    // storage.
    if (!query.count("state")) return;
    const json pending = json::parse(pageText(2), nullptr, false);
    // The saved state must exist and match. The check for an empty one keeps an entry without a
    // state from matching an empty state in the address.
    if (!pending.is_object() || textAt(pending, "state").empty() || textAt(pending, "state") != query.at("state")) {
        kv::Log::info("Social sign-in failed: the page came back from a sign-in it did not start");
        return;
    }
    // The page was reloaded on the way and its memory lost, so the client, the address and the
    // verifier come from the saved entry.
    const App app{textAt(pending, "server"), textAt(pending, "client_id"), textAt(pending, "client_secret")};
    // The caller that began this sign-in went with the old page, so the outcome is only logged;
    // the token is stored by exchange.
    redirected(app, query, textAt(pending, "redirect_uri"), textAt(pending, "verifier"), [](const SocialSignIn& result) {
        kv::Log::info(result.signedIn ? "Social sign-in: signed in from the page" : "Social sign-in failed on the page");
    });
}
#endif

void NetworkSocialClient::activateApp() {
    // The network keeps no app events; the trace shows the game came to the front.
    kv::Trace::get().emit("social-activate", {{"server", server_}});
}

void NetworkSocialClient::withApp(const std::string& server, const std::string& redirectUri,
                                  std::function<void(std::optional<App>, const std::string&)> then) {
    // A client id given at construction comes without a secret, and exchange then leaves that
    // field out. Here and with a stored app, `then` runs before withApp returns, so callers must
    // have their own state ready first.
    if (!clientId_.empty()) return then(App{server, clientId_, ""}, "");
    // The network's servers take only the exact address an app registered: a listener on
    // another port than the registered one registers the app again.
    if (const auto stored = storedJson(kAppKey); stored && textAt(*stored, "server") == server) {
        bool registered = textAt(*stored, "redirect_uri") == redirectUri;
        // A match with the single address or with one in the list is enough. The list usually
        // holds the out-of-band address too, which lets signInWithCode reuse an app made for a
        // listener.
        if (const auto all = stored->find("redirect_uris"); all != stored->end() && all->is_array())
            for (const json& r : *all) registered = registered || (r.is_string() && r.get<std::string>() == redirectUri);
        if (registered) return then(App{server, textAt(*stored, "client_id"), textAt(*stored, "client_secret")}, "");
    }
    // The out-of-band address comes along, so a later sign-in with a code needs no new app.
    std::vector<std::string> redirects = {redirectUri};
    // Not added twice when the out-of-band address is itself the one asked for.
    if (redirectUri != kOutOfBand) redirects.emplace_back(kOutOfBand);
    std::string joined;
    // The request takes the addresses as one text parted by spaces, while the store keeps them as
    // an array.
    for (const std::string& r : redirects) joined += (joined.empty() ? "" : " ") + r;
    Job job;
    job.post = true;
    job.url = server + "/api/v1/apps";
    // Registered with the widest scopes scopesFor can give, so a later sign-in that asks for fewer
    // is still covered.
    job.form = {{"client_name", kAppName}, {"redirect_uris", joined}, {"scopes", scopesFor({"public_profile"})}};
    job.done = [server, redirectUri, redirects, then = std::move(then)](const Reply& reply) {
        const json j = objectOf(reply);
        App app{server, j.is_object() ? textAt(j, "client_id") : "", j.is_object() ? textAt(j, "client_secret") : ""};
        // Without a client id there is nothing to sign in with, whatever the status was.
        if (app.clientId.empty()) return then(std::nullopt, problem(reply));
        // One registration is kept at a time: a new server or address overwrites the last.
        store(kAppKey, {{"server", server},
                        {"client_id", app.clientId},
                        {"client_secret", app.clientSecret},
                        {"redirect_uri", redirectUri},
                        {"redirect_uris", redirects}});
        then(app, "");
    };
    send(std::move(job));
}

void NetworkSocialClient::signInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void(const SocialSignIn&)> done) {
    // A new sign-in gives up the one still waiting (the player closed the browser).
    if (redirect_) cancelSignIn();
    codeSignIn_.reset();
    const std::string scopes = scopesFor(permissions);
    // Made before the listener, which is opened with it.
    const std::string state = randomText(16);
#ifdef __EMSCRIPTEN__
    // The page registers its own address and goes to the sign-in in the same tab.
    const std::string page = pageText(0);
    withApp(server_, page, [scopes, state, page, done = std::move(done)](std::optional<App> app, const std::string& error) {
        if (!app) {
            kv::Log::info("Social sign-in failed: " + error);
            return done(SocialSignIn{});
        }
        const std::string verifier = randomText(32);
        // Leaving the page ends the program, so what the exchange will need is packed up here.
        // comeBackToThePage reads it after the return.
        const std::string pending = json{{"server", app->server},     {"client_id", app->clientId},
                                         {"client_secret", app->clientSecret}, {"redirect_uri", page},
                                         {"state", state},           {"verifier", verifier}}
                                        .dump();
        const std::string url = authorizeUrl(app->server, app->clientId, page, scopes, state, verifier);
        // Saved before leaving, in one try: if the storage refuses, the page stays, because a code
        // that came back could not be matched to anything.
        EM_ASM(
            {
                try {
                    sessionStorage.setItem('korvalisSocialSignIn', UTF8ToString($0));
                    location.assign(UTF8ToString($1));
                } catch (e) {}
            },
            pending.c_str(), url.c_str());
    });
    return;
#endif
    std::string error;
    // Listening first: the app is registered with the address the listener got.
    auto redirect = kv::LoopbackRedirect::open(kRedirectPath, state, error);
    if (!redirect) {
        // The browser cannot come back to the game: its page shows a code instead.
        kv::Log::info("Social sign-in with a code: the game cannot listen for the browser (" + error + ")");
        // The result says only that a code is now awaited. exchangeCode completes the sign-in
        // later with a handler of its own.
        return signInWithCode(permissions, [done = std::move(done)](bool opened) {
            SocialSignIn result;
            result.codeAsked = opened;
            done(result);
        });
    }
    const std::string redirectUri = redirect->redirectUri();
    // Taken before withApp, whose answer may come at once or after a request. A cancel or a newer
    // sign-in raises signIns_ and so makes this number stale.
    const std::uint64_t attempt = ++signIns_;
    // The listener moves into a shared pointer because std::function needs captures it can copy.
    // If the attempt is given up, releasing the handler closes the listener.
    withApp(server_, redirectUri,
            [this, scopes, state, attempt, redirect = std::shared_ptr<kv::LoopbackRedirect>(std::move(redirect)),
             done = std::move(done)](std::optional<App> app, const std::string& error) mutable {
                if (attempt != signIns_) return done(SocialSignIn{});  // given up meanwhile
                if (!app) {
                    kv::Log::info("Social sign-in failed: " + error);
                    return done(SocialSignIn{});
                }
                waitForRedirect(*app, scopes, state, std::move(redirect), done);
            });
}

void NetworkSocialClient::cancelSignIn() {
    // The new number also stops an attempt that is still registering its app: its own handler then
    // reports the failure.
    ++signIns_;
    redirect_.reset();
    if (shown_) shown_(true);
    // Emptied before the call, so a handler that starts another sign-in does not find itself still
    // waiting, and done runs once.
    if (auto done = std::exchange(pendingSignIn_, nullptr)) done(SocialSignIn{});
}

void NetworkSocialClient::waitForRedirect(const App& app, const std::string& scopes, const std::string& state,
                                          std::shared_ptr<kv::LoopbackRedirect> redirect,
                                          std::function<void(const SocialSignIn&)> done) {
    const std::string verifier = randomText(32);
    redirect_ = std::move(redirect);
    const std::string redirectUri = redirect_->redirectUri();
    const std::string url = authorizeUrl(app.server, app.clientId, redirectUri, scopes, state, verifier);
    // If no browser opens, no redirect can come: the listener is closed and the sign-in fails
    // before the game is told it is hidden.
    if (!kv::UrlOpener::get().open(url)) {
        redirect_.reset();
        return done(SocialSignIn{});
    }
    if (shown_) shown_(false);
    pendingSignIn_ = done;
    kv::Runtime* rt = &kv::Runtime::current();
    // A second number for the same sign-in: if registration ran as attempt 5, the redirect is
    // awaited as 6. It must be taken before the handler below captures it.
    const std::uint64_t attempt = ++signIns_;
    // The arrival handler only posts to the main thread. The client's liveness and the attempt
    // number are looked at there, when the posted call runs, and so also cover what happened in
    // between.
    redirect_->onArrival([rt, alive = alive_, this, attempt, app, redirectUri, verifier, done](const auto& query) {
        rt->postToMainThread([alive, this, attempt, app, query, redirectUri, verifier, done] {
            // A redirect that arrives as the player gives its sign-in up is not taken.
            if (*alive && attempt == signIns_) redirected(app, query, redirectUri, verifier, done);
        });
    });
}

void NetworkSocialClient::redirected(const App& app, const std::map<std::string, std::string>& query,
                                     const std::string& redirectUri, const std::string& verifier,
                                     std::function<void(const SocialSignIn&)> done) {
    // Listener and waiting handler are let go before anything else: from here `done` travels with
    // the exchange, and a cancel must not call it as well.
    redirect_.reset();
    pendingSignIn_ = nullptr;
    if (shown_) shown_(true);
    const auto code = query.find("code");
    // A player who refuses on the server's page comes back without a code.
    if (code == query.end() || code->second.empty()) return done(SocialSignIn{});
    exchange(app, code->second, redirectUri, verifier, std::move(done));
}

void NetworkSocialClient::signInWithCode(const std::vector<std::string>& permissions,
                                         std::function<void(bool opened)> opened) {
    if (redirect_) cancelSignIn();
    // A code sign-in begun earlier is void from here on, even if this one fails to open.
    codeSignIn_.reset();
    const std::string scopes = scopesFor(permissions);
    const std::uint64_t attempt = ++signIns_;
    withApp(server_, kOutOfBand, [this, scopes, attempt, opened = std::move(opened)](std::optional<App> app,
                                                                                   const std::string& error) {
        if (attempt != signIns_) return opened(false);  // another sign-in began meanwhile
        if (!app) {
            kv::Log::info("Social sign-in failed: " + error);
            return opened(false);
        }
        // The client and verifier have to be kept until the player types the code, since no
        // redirect will carry them back.
        CodeSignIn pending{*app, randomText(32)};
        // The state comes back on no address here; the proof ties the code to this sign-in.
        const std::string url = authorizeUrl(app->server, app->clientId, kOutOfBand, scopes, randomText(16),
                                             pending.verifier);
        if (!kv::UrlOpener::get().open(url)) return opened(false);
        // Set only once the browser is open; until then exchangeCode turns a code away.
        codeSignIn_ = std::move(pending);
        opened(true);
    });
}

void NetworkSocialClient::exchangeCode(const std::string& typed, std::function<void(const SocialSignIn&)> done) {
    // What the player pasted may carry spaces or line ends around the code.
    const auto first = typed.find_first_not_of(" \t\r\n");
    const std::string code =
        first == std::string::npos ? "" : typed.substr(first, typed.find_last_not_of(" \t\r\n") - first + 1);
    if (!codeSignIn_ || code.empty()) return done(SocialSignIn{});
    // One exchange at a time: the server ends the first token of a code shown twice.
    if (codeSignIn_->exchanging) return;
    codeSignIn_->exchanging = true;
    // The number is read, not raised, as this still belongs to the waiting sign-in. Should another
    // begin before the answer, the comparison below keeps this result from changing its state.
    const std::uint64_t attempt = signIns_;
    exchange(codeSignIn_->app, code, kOutOfBand, codeSignIn_->verifier,
             [this, attempt, done = std::move(done)](const SocialSignIn& result) {
                 // A mistyped code leaves the sign-in waiting for the right one.
                 if (codeSignIn_ && attempt == signIns_) {
                     codeSignIn_->exchanging = false;
                     if (result.signedIn) codeSignIn_.reset();
                 }
                 done(result);
             });
}

// The address must be the same one the authorize page was given, and the verifier must hash to the
// challenge sent there, or the server refuses the code.
void NetworkSocialClient::exchange(const App& app, const std::string& code, const std::string& redirectUri,
                                   const std::string& verifier, std::function<void(const SocialSignIn&)> done) {
    Job job;
    job.post = true;
    job.url = app.server + "/oauth/token";
    job.form = {{"grant_type", "authorization_code"}, {"code", code}, {"redirect_uri", redirectUri},
                {"client_id", app.clientId},          {"code_verifier", verifier}};
    if (!app.clientSecret.empty()) job.form.emplace_back("client_secret", app.clientSecret);
    job.done = [this, server = app.server, done](const Reply& reply) {
        const json j = objectOf(reply);
        const std::string token = j.is_object() ? textAt(j, "access_token") : "";
        // Covers a refused code, an unreachable server and a 200 without a token; a token held
        // from before is left as it was.
        if (token.empty()) {
            kv::Log::info("Social sign-in failed: " + problem(reply));
            return done(SocialSignIn{});
        }
        *token_ = token;
        // Set along with the token, as authorised builds its addresses from it. Both are stored
        // before the account is asked for, so they survive if that request fails.
        tokenServer_ = server;
        store(kTokenKey, {{"server", server}, {"token", token}});
        SocialSignIn result{true, "", {}};
        // The granted scopes are parted by spaces: "read:accounts write:statuses" gives two
        // permissions. They may differ from those asked for.
        std::istringstream words(textAt(j, "scope"));
        for (std::string w; words >> w;) result.permissions.push_back(w);
        account([this, result, done](const std::string* text, const std::string&) mutable {
            if (text) result.userId = textAt(json::parse(*text, nullptr, false), "id");
            // Asked again because a 401 on the account request has already dropped the token.
            // After another failure the player stays signed in, with an empty user id.
            result.signedIn = isSignedIn();
            done(result);
        });
    };
    send(std::move(job));
}

// Passes the account on as JSON text, or null with a message. The text lives only during the call,
// so a handler that needs it later must copy it.
void NetworkSocialClient::account(std::function<void(const std::string*, const std::string&)> done) {
    if (!isSignedIn()) return done(nullptr, "Not signed in to the social network");
    authorised(false, "/api/v1/accounts/verify_credentials", {}, [done = std::move(done)](const Reply& reply) {
        const json j = objectOf(reply);
        // On a 401 authorised has already signed the player out, so the message tells of an ended
        // session and not of the server's wording.
        if (!j.is_object()) return done(nullptr, reply.status == 401 ? kExpired : problem(reply));
        const std::string text = j.dump();
        done(&text, "");
    });
}

void NetworkSocialClient::queryName(std::function<void(const std::string&, const std::string&)> done) {
    account([done = std::move(done)](const std::string* text, const std::string& error) {
        if (!text) return done("", error);
        // Parsed without a guard, since account wrote this text itself from a valid object.
        const json j = json::parse(*text);
        std::string name = textAt(j, "display_name");
        // The display name can be blank; the account's username then stands in.
        if (name.empty()) name = textAt(j, "username");
        done(name, "");
    });
}

void NetworkSocialClient::queryPicture(
    int, std::function<void(std::shared_ptr<const kv::PixelBuffer>, const std::string&)> done) {
    account([this, done = std::move(done)](const std::string* text, const std::string& error) {
        if (!text) return done(nullptr, error);
        const json j = json::parse(*text);
        std::string url = textAt(j, "avatar_static");
        if (url.empty()) url = textAt(j, "avatar");
        // rfind at position 0 is a test of the beginning. An account without a picture and an
        // address of another scheme end with the same message.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return done(nullptr, "No profile picture");
        Job job;
        job.url = url;  // a picture is fetched without the player's token
        job.done = [done](const Reply& reply) {
            if (!reply.answered || reply.tooLong || reply.status != 200) return done(nullptr, problem(reply));
            std::string why;
            auto picture = kv::PictureDecoder::get()->decode(reply.body, why);
            if (!picture) return done(nullptr, why);
            done(std::make_shared<const kv::PixelBuffer>(std::move(*picture)), "");
        };
        // Uses send and not authorised, so the player's token stays away from whatever host the
        // picture's address names.
        send(std::move(job));
    });
}

void NetworkSocialClient::shareLink(const SocialShareContent& content,
                                    std::function<void(const SocialShareResult&)> done) {
    if (!isSignedIn()) return done(SocialShareResult{false, "Not signed in to the social network", "", ""});
    // The key at the end is new for each call, so sharing the same content twice makes two posts,
    // while one request repeated with its key can be recognised by the server.
    authorised(true, "/api/v1/statuses", {{"status", shareText(content)}, {"visibility", "public"}},
               [done = std::move(done)](const Reply& reply) {
                   SocialShareResult result;
                   const json j = objectOf(reply);
                   // The post counts as made once it has an id. Its address may still be empty if
                   // the answer had none.
                   if (!j.is_object() || textAt(j, "id").empty())
                       result.error = reply.status == 401 ? kExpired : problem(reply);
                   else
                       result.postUrl = textAt(j, "url");
                   done(result);
               },
               randomText(16));
}

void NetworkSocialClient::signOut() {
    if (!isSignedIn()) return;
    Job job;
    job.post = true;
    job.url = tokenServer_ + "/oauth/revoke";
    job.form = {{"token", *token_}};
    // The registered app's id and secret go along only when that app belongs to the token's
    // server; otherwise the id given at construction is sent alone.
    if (const auto app = storedJson(kAppKey); app && textAt(*app, "server") == tokenServer_) {
        job.form.emplace_back("client_id", textAt(*app, "client_id"));
        job.form.emplace_back("client_secret", textAt(*app, "client_secret"));
    } else {
        job.form.emplace_back("client_id", clientId_);
    }
    send(std::move(job));  // the token is dropped here whatever the server answers
    // Must follow the send: the job already holds its own copies of the token and the server's
    // address, which are cleared here.
    forgetToken();
}
