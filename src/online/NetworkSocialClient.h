#pragma once
// The social component's client on the open social network, with any server
// of it (the game's own backend serves the same API). Sign-in is OAuth 2 for a
// native app: the game registers itself on the server the first time, opens
// the desktop's browser on the server's sign-in page (kv::UrlOpener) and waits
// on a one-shot loopback port for the redirect, whose state it checks; the
// code is exchanged with an S256 proof. In the web page the same tab goes to the
// server's page and comes back to the page's own address with the code (web/page.js
// keeps it for the game). Where the browser cannot come back (no listener, a browser on
// another device), the sign-in goes out of band: the server's page shows the code, the player
// brings it into the game, and the game exchanges it with the S256 proof of the sign-in it
// started. The token and the app's secret live in
// the credential store, never in the log. Requests run one after the other on
// an HttpWorker; answers are handed to the main thread like the backend's.
//
// The runtime that was current when a request was sent must outlive the client.
#include <cstdint>
#include <map>
#include <optional>
#include "online/HttpWorker.h"
#include "online/SocialClient.h"

namespace kv {
class LoopbackRedirect;
class Runtime;
}  // namespace kv

class NetworkSocialClient : public SocialClient {
public:
    // credential store: {server, client_id, client_secret, redirect_uri, redirect_uris}
    static constexpr const char* kAppKey = "socialApp";
    static constexpr const char* kTokenKey = "socialToken";  // credential store: {server, token}
    static constexpr const char* kRedirectPath = "/callback";
    static constexpr const char* kOutOfBand = "urn:ietf:wg:oauth:2.0:oob";  // the server's page shows the code
    static constexpr const char* kAppName = "Korvalis";
    static constexpr long kConnectTimeoutMs = 5000, kRequestTimeoutMs = 15000;
    static constexpr std::size_t kMaxReplyBytes = 8 << 20;  // a picture at most
    static constexpr const char* kUnreachable = "Can't reach the social server. Check your connection and try again.";
    static constexpr const char* kExpired = "The social sign-in has ended. Please sign in again.";

    // server: https://host (or http://...); clientId: an app registered there beforehand, or empty.
    NetworkSocialClient(std::string server, std::string clientId);
    ~NetworkSocialClient() override;
    NetworkSocialClient(const NetworkSocialClient&) = delete;
    NetworkSocialClient& operator=(const NetworkSocialClient&) = delete;

    // The server the next sign-in goes to (the one signed in to stays until sign-out); empty:
    // the one the client was made with.
    void useServer(const std::string& server) override;
    const std::string& server() const { return server_; }
    // Blocks until every request sent so far has been answered (headless runs, tests).
    bool waitForAnswers();
    bool signingIn() const { return redirect_ != nullptr; }
    bool waitingForCode() const { return codeSignIn_.has_value(); }

    bool isInitialised() const override { return initialised_; }
    void initialise(Ready ready, Shown shown) override;
    void activateApp() override;
    bool isSignedIn() const override { return !token_->empty(); }
    void signInWithReadPermissions(const std::vector<std::string>& permissions,
                                   std::function<void(const SocialSignIn&)> done) override;
    void signInWithCode(const std::vector<std::string>& permissions, std::function<void(bool opened)> opened) override;
    void exchangeCode(const std::string& code, std::function<void(const SocialSignIn&)> done) override;
    void queryName(std::function<void(const std::string&, const std::string&)> done) override;
    void queryPicture(int side,
                      std::function<void(std::shared_ptr<const kv::PixelBuffer>, const std::string&)> done) override;
    void shareLink(const SocialShareContent& content, std::function<void(const SocialShareResult&)> done) override;
    void signOut() override;

    // What a sign-in asks for: the profile for reading, posts for the share.
    static std::string scopesFor(const std::vector<std::string>& permissions);
    static std::string shareText(const SocialShareContent& content);

    using Reply = HttpWorker::Reply;

private:
    using Form = std::vector<std::pair<std::string, std::string>>;
    struct Job {
        bool post = false;
        std::string url;
        Form form;
        std::string token;
        std::string idempotencyKey;
        std::function<void(const Reply&)> done;  // on the main thread
    };
    struct App {
        std::string server, clientId, clientSecret;
    };
    // A sign-in with a code under way: the code the player brings is exchanged with its proof.
    struct CodeSignIn {
        App app;
        std::string verifier;
        bool exchanging = false;  // a code is on its way to the server
    };

    void send(Job job);
    // A request on the signed-in account; a refused token signs the player out.
    void authorised(bool post, const std::string& path, Form form, std::function<void(const Reply&)> done,
                    const std::string& idempotencyKey = "");
    // The app registered on the server for this exact redirect address (registering it when needed).
    void withApp(const std::string& server, const std::string& redirectUri,
                 std::function<void(std::optional<App>, const std::string& error)> then);
    void waitForRedirect(const App& app, const std::string& scopes, const std::string& state,
                         std::shared_ptr<kv::LoopbackRedirect> redirect, std::function<void(const SocialSignIn&)> done);
    void redirected(const App& app, const std::map<std::string, std::string>& query, const std::string& redirectUri,
                    const std::string& verifier, std::function<void(const SocialSignIn&)> done);
    // The code exchanged for a token with the sign-in's proof, then the account read.
    void exchange(const App& app, const std::string& code, const std::string& redirectUri, const std::string& verifier,
                  std::function<void(const SocialSignIn&)> done);
    void cancelSignIn();
    // The web page, back from the server's sign-in page with the code in its address.
    void comeBackToThePage();
    void account(std::function<void(const std::string* json, const std::string& error)> done);
    void forgetToken();

    std::string server_, ownServer_, clientId_;
    bool initialised_ = false;
    Shown shown_;
    // Read and written on the main thread; shared with the answers on their way.
    std::shared_ptr<std::string> token_ = std::make_shared<std::string>();
    std::string tokenServer_;
    std::shared_ptr<kv::LoopbackRedirect> redirect_;
    std::function<void(const SocialSignIn&)> pendingSignIn_;  // the sign-in waiting on redirect_
    std::uint64_t signIns_ = 0;                                // counts them, so a late redirect finds its own
    std::optional<CodeSignIn> codeSignIn_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    HttpWorker worker_;  // last: it goes first
};
