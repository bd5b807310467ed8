#pragma once
// The social network as the game uses it: sign-in with read permissions, the
// player's name and picture, sharing a link, app activation, sign-out. Every
// answer arrives later, once, on the main thread. The signed-in state is the
// client's own and survives restarts as the client keeps it.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/render/PixelBuffer.h"

struct SocialSignIn {
    bool signedIn = false;
    std::string userId;
    std::vector<std::string> permissions;  // as granted
    // The browser could not come back to the game: a sign-in with a code was started instead.
    bool codeAsked = false;
};

struct SocialShareContent {
    std::string contentUrl, title, description, pictureUrl;
};

struct SocialShareResult {
    bool cancelled = false;
    std::string error;
    // The id of a post the network reports in place of a fresh share. A fresh
    // post is reported by its address alone.
    std::string postId;
    std::string postUrl;
};

class SocialClient {
public:
    using Ready = std::function<void(bool ready)>;
    using Shown = std::function<void(bool gameShown)>;  // false while the network's own screens cover the game

    virtual ~SocialClient() = default;

    // The server of the network the next sign-in goes to (a player may type one); empty: the
    // game's own again.
    virtual void useServer(const std::string&) {}

    virtual bool isInitialised() const = 0;
    virtual void initialise(Ready ready, Shown shown) = 0;
    virtual void activateApp() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const SocialSignIn&)> done) = 0;
    // A sign-in with a code, for when the browser cannot come back to the game: the network's
    // page shows a code, the player brings it into the game and exchangeCode finishes the
    // sign-in (a code that did not work leaves it waiting for another; one sent while the
    // last is still on its way is not taken and gets no answer). opened: whether the page
    // was opened.
    virtual void signInWithCode(const std::vector<std::string>&, std::function<void(bool opened)> opened) {
        opened(false);
    }
    virtual void exchangeCode(const std::string&, std::function<void(const SocialSignIn&)> done) { done({}); }
    // The player's name, or an error text.
    virtual void queryName(std::function<void(const std::string& name, const std::string& error)> done) = 0;
    // The player's picture (square, up to `side` pixels asked for), or none and an error text.
    virtual void queryPicture(int side,
                              std::function<void(std::shared_ptr<const kv::PixelBuffer>, const std::string& error)> done) = 0;
    virtual void shareLink(const SocialShareContent& content, std::function<void(const SocialShareResult&)> done) = 0;
    virtual void signOut() = 0;
};
