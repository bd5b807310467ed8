// The hub's social profile against the game's own server: sign-in through the
// browser and the loopback redirect (the test is the browser), the name and the
// picture, sign-out, the daily share reward and the share sheet.
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <regex>
#include "OnlineFixture.h"
#include "meta/ClaimTime.h"
#include "meta/ShareScript.h"
#include "meta/SocialScript.h"
#include "online/GameLinks.h"
#include "online/NetworkSocialClient.h"
#include "online/ReminderScheduler.h"
#include "online/SocialLinks.h"
#include "platform/device/Clipboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/LoopbackRedirect.h"
#include "platform/render/PictureDecoder.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiBitmap.h"
#include "support/OfferedReminders.h"

using namespace std::chrono_literals;

namespace {

// Addresses the game opens; the test decides what the browser does with them.
struct CapturingOpener : kv::UrlOpener {
    // Borrowed from the fixture, which takes the opener out again in afterRun while the list still
    // exists.
    std::vector<std::string>* urls;
    explicit CapturingOpener(std::vector<std::string>* u) : urls(u) {}
    // Answering true tells the game that the address was taken, though no browser starts.
    bool hand(const std::string& url) override {
        urls->push_back(url);
        return true;
    }
};

}  // namespace

// A test starts the hub with startRun, opens the panel and presses its buttons by name. browse
// then plays the browser with the address the game opened, while run moves the game on and lets
// the client's answers arrive.
class Social : public Online {
protected:
    // Called here and not left to the base: once this destructor is done, a virtual call would no
    // longer reach the afterRun below.
    ~Social() override { endRun(); }

    void beforeHub() override {
        GameLinks::followBackend(server->baseUrl());
        kv::UrlOpener::install(std::make_unique<CapturingOpener>(&opened));
        // The profile picture arrives as an encoded image; the decoder turns it into the pixels
        // whose size the first test checks.
        kv::PictureDecoder::install(std::make_shared<kv::SdlPictureDecoder>());
        // A new client starts with nothing in memory, so a sign-in it knows about must have come
        // from the credential store.
        social = std::make_shared<NetworkSocialClient>(server->baseUrl(), "");
        // The script and the fixture share one client, which is why run can wait for the answers
        // to requests the script made.
        SocialScript::useClient(*rt, social);
    }
    void afterRun() override {
        SocialScript::useClient(*rt, nullptr);
        social.reset();
        kv::UrlOpener::install(nullptr);
        // The share test's clock reads a local variable of the test body, which is gone when the
        // fixture ends, so the clock is taken out here.
        ClaimTime::setClock(*rt, nullptr);
    }

    void run(int n) {
        // Waiting after each frame means the next frame finds the answers there. The tests can
        // therefore count frames instead of guessing how long the server takes.
        for (int i = 0; i < n; ++i) {
            frames(1);
            social->waitForAnswers();
        }
    }

    // The player's browser on the server's sign-in page: the form sent, the redirect followed.
    void browse(const std::string& email, const std::string& password, const std::string& decision = "allow") {
        // The assertions here end browse alone and not the test that called it, so the callers
        // check the sign-in for themselves afterwards.
        ASSERT_FALSE(opened.empty());
        const std::string url = opened.back();
        const std::string base = server->baseUrl();
        // rfind with start 0 can match at the beginning only, so this is a test for a prefix.
        ASSERT_EQ(url.rfind(base + "/oauth/authorize?", 0), 0u) << url;
        httplib::Params form;
        // What the game asked for, such as its client_id and redirect_uri, goes back to the server
        // with the form, next to what the player types.
        for (const auto& [k, v] : kv::LoopbackRedirect::parseQuery(url.substr(url.find('?') + 1))) form.emplace(k, v);
        form.emplace("email", email);
        form.emplace("password", password);
        form.emplace("decision", decision);
        httplib::Client site("127.0.0.1", server->port());
        // The client already has host and port, so the base is cut off and the path with its query
        // remains.
        const auto page = site.Get(url.substr(base.size()).c_str());
        ASSERT_TRUE(page && page->status == 200);
        // httplib does not follow redirects unless told to, so the 302 and its Location stay
        // visible here.
        const auto sent = site.Post("/oauth/authorize", form);
        ASSERT_TRUE(sent);
        ASSERT_EQ(sent->status, 302) << sent->body;
        const std::string back = sent->get_header_value("Location");
        const std::string loopback = "http://127.0.0.1:";
        ASSERT_EQ(back.rfind(loopback, 0), 0u) << back;
        const auto slash = back.find('/', loopback.size());
        httplib::Client game("127.0.0.1", std::stoi(back.substr(loopback.size(), slash - loopback.size())));
        // No frame runs during this request, so the listener has to answer without the game's main
        // loop.
        const auto answered = game.Get(back.substr(slash).c_str());
        ASSERT_TRUE(answered);
        // A refusal comes back to the game the same way as a permission, and the browser gets a
        // 200 for both.
        EXPECT_EQ(answered->status, 200);
        // The listener hands the code to the main thread; the exchange and the profile follow.
        for (int i = 0; i < 200 && social->signingIn(); ++i) {
            // At most 200 rounds, so a sign-in that never ends fails in the caller's checks
            // instead of hanging the test.
            run(1);
            std::this_thread::sleep_for(5ms);
        }
        // The sign-in can count as ended before the name and the picture are on the panel; these
        // rounds leave time for them.
        run(6);
    }

    std::string registerAccount(const std::string& email) {
        httplib::Client site("127.0.0.1", server->port());
        // The password is the one signIn types later, so an account made here can be used there.
        const auto r = site.Post("/v1/titles/korvalis/register",
                                 nlohmann::json{{"Email", email}, {"Password", "secret1"}}.dump(), "application/json");
        EXPECT_TRUE(r && r->status == 200);
        // Without an answer from the server there is nothing to parse, and the ticket is empty.
        // The test that deletes the account is the one that needs it.
        return r ? nlohmann::json::parse(r->body).value("SessionTicket", "") : "";
    }

    void signIn(const std::string& email) {
        // The profile panel must be open already and the account registered.
        ASSERT_TRUE(press("logInButton"));
        run(3);
        browse(email, "secret1");
        run(70);  // the profile loop enables the share
    }

    // Looked up on each call, because startRun may have put another runtime and another script in
    // place.
    SocialScript& script() { return *rt->findComponent<SocialScript>(); }
    bool active(const std::string& name) {
        // A name that is not in the scene counts as inactive, and likewise as not enabled below.
        kv::Object* o = object(name);
        return o && o->activeInHierarchy();
    }
    bool enabled(const std::string& name) {
        // The object must carry a Button; this tells whether it can be pressed, not whether it is
        // visible.
        kv::Object* o = object(name);
        return o && o->get<kv::Button>()->interactable;
    }
    int sounds(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. The total runs since the trace was
        // last cleared, so later checks in a test include earlier sounds.
        for (const auto& e : kv::Trace::get().ofKind("sfx")) n += e.str("name") == name;
        return n;
    }
    bool traceMentions(const std::string& secret) {
        // The fields are searched as text, so a secret is found under whatever name or depth it
        // was traced.
        for (const auto& e : kv::Trace::get().captured())
            if (e.fields.dump().find(secret) != std::string::npos) return true;
        return false;
    }

    // Addresses pile up over a test, the newest last; a test that wants the current sign-in takes
    // back().
    std::vector<std::string> opened;
    std::shared_ptr<NetworkSocialClient> social;
};

TEST_F(Social, APlayerLinksAProfileThroughTheBrowserAndSignsOut) {
    registerAccount("nova.gunner@example.com");
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    run(2);
    // The guest's panel before any sign-in, to compare with the signed-in panel and with the one
    // after signing out.
    EXPECT_EQ(text("SocialName"), "Guest Gunner");
    EXPECT_EQ(text("linkProfileTxt"), "Link Profile");
    EXPECT_TRUE(enabled("logInButton"));
    EXPECT_FALSE(enabled("shareButton"));
    EXPECT_FALSE(enabled("logOutButton"));
    EXPECT_TRUE(active("guestGunnerImage"));

    ASSERT_TRUE(press("logInButton"));
    run(3);
    EXPECT_EQ(rt->timeScale(), 0) << "the game stands still while the player is in the browser";
    browse("nova.gunner@example.com", "secret1");
    EXPECT_EQ(rt->timeScale(), 1);
    ASSERT_TRUE(social->isSignedIn());
    EXPECT_TRUE(kv::Trace::get().hasLog("read:accounts"));
    EXPECT_TRUE(kv::Trace::get().hasLog("Profile Pic"));
    run(70);
    // No part of the e-mail is shown: a player without a display name gets a handle.
    const std::string handle = text("SocialName");
    EXPECT_TRUE(std::regex_match(handle, std::regex("Gunner-[0-9]{4}"))) << handle;
    EXPECT_EQ(text("linkProfileTxt"), "Social");
    EXPECT_FALSE(enabled("logInButton"));
    EXPECT_TRUE(enabled("shareButton"));
    EXPECT_TRUE(enabled("logOutButton"));
    EXPECT_FALSE(active("guestGunnerImage"));
    // A borrowed pointer into the scene, so it is read before startRun replaces the scene further
    // down.
    const kv::PixelBuffer* picture = script().profilePicture.get()->get<kv::UiBitmap>()->picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 600);
    EXPECT_EQ(picture->height, 600);

    // The token lives in the credential store only, and a new start is still signed in.
    const auto kept = stored(NetworkSocialClient::kTokenKey);
    ASSERT_TRUE(kept);
    // Taken out now, because after signing out the test needs the old token to try it on the
    // server.
    const std::string token = nlohmann::json::parse(*kept).value("token", "");
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(traceMentions(token));
    // The second start makes a new client, and no browser takes part: the sign-in has to come from
    // the stored token.
    startRun("device");
    run(3);
    EXPECT_TRUE(social->isSignedIn());
    EXPECT_EQ(text("SocialName"), handle);

    ASSERT_TRUE(press("BotonLinkProfile"));
    ASSERT_TRUE(press("logOutButton"));
    run(70);
    EXPECT_TRUE(kv::Trace::get().hasLog("Logout Successful"));
    EXPECT_FALSE(social->isSignedIn());
    EXPECT_FALSE(stored(NetworkSocialClient::kTokenKey));
    EXPECT_EQ(text("SocialName"), "Guest Gunner");
    EXPECT_TRUE(enabled("logInButton"));
    EXPECT_FALSE(enabled("shareButton"));
    httplib::Client site("127.0.0.1", server->port());
    // A client that had merely forgotten its token would pass the checks above. Sending the old
    // token directly shows whether the server still takes it.
    const auto after = site.Get("/api/v1/accounts/verify_credentials", {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 401) << "signing out ends the token on the server";
}

TEST_F(Social, ACancelledSignInLeavesTheGuest) {
    registerAccount("nova@example.com");
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    ASSERT_TRUE(press("logInButton"));
    run(3);
    // The empty password does not matter when the player refuses: browse still requires the
    // redirect back to the game.
    browse("nova@example.com", "", "deny");
    EXPECT_TRUE(kv::Trace::get().hasLog("User cancelled login"));
    EXPECT_FALSE(social->isSignedIn());
    EXPECT_EQ(rt->timeScale(), 1);

    // A player who closed the browser presses again: the wait before gives up, the new one counts.
    kv::Trace::get().clear();
    ASSERT_TRUE(press("logInButton"));
    run(3);
    // The second press stopped the game again, so the next press finds a sign-in that is still
    // waiting.
    EXPECT_EQ(rt->timeScale(), 0);
    ASSERT_TRUE(press("logInButton"));
    run(3);
    // The trace was cleared after the refusal, which logs the same words, so this line must come
    // from the wait that was given up.
    EXPECT_TRUE(kv::Trace::get().hasLog("User cancelled login"));
    // browse follows the newest address, the one of the last press; the address of the abandoned
    // wait is never visited.
    browse("nova@example.com", "secret1");
    EXPECT_TRUE(social->isSignedIn());
    EXPECT_EQ(rt->timeScale(), 1);
}

// Servers of the network take only the exact redirect an app registered: the game listens
// first and registers the address it got, again when the port is not the registered one.
TEST_F(Social, TheGameRegistersTheExactLoopbackAddressItListensOn) {
    registerAccount("nova@example.com");
    startRun("device");
    // The first port is taken by another program.
    const int held = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(47821);
    bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(held, 1);
    // The stored app names the right server, so the port in its redirect is what no longer fits.
    const std::string stale = nlohmann::json{{"server", server->baseUrl()},
                                             {"client_id", "an-app-of-another-port"},
                                             {"client_secret", "x"},
                                             {"redirect_uri", "http://127.0.0.1:47821/callback"}}
                                  .dump();
    // Saved before the button is pressed, so that the sign-in finds the old registration in the
    // store.
    ASSERT_TRUE(rt->credentials().save(NetworkSocialClient::kAppKey, stale));
    ASSERT_TRUE(press("BotonLinkProfile"));
    ASSERT_TRUE(press("logInButton"));
    run(3);
    ASSERT_FALSE(opened.empty());
    const auto asked = kv::LoopbackRedirect::parseQuery(opened.back().substr(opened.back().find('?') + 1));
    // With nothing stored, an empty object is parsed and the comparisons below fail with readable
    // values instead of an exception.
    const auto app = nlohmann::json::parse(stored(NetworkSocialClient::kAppKey).value_or("{}"));
    EXPECT_NE(asked.at("client_id"), "an-app-of-another-port");
    // The address in the browser and the stored app must agree: the new registration has replaced
    // the old one in both places.
    EXPECT_EQ(asked.at("client_id"), app.value("client_id", ""));
    EXPECT_EQ(asked.at("redirect_uri"), app.value("redirect_uri", ""));
    EXPECT_NE(asked.at("redirect_uri"), "http://127.0.0.1:47821/callback");
    EXPECT_EQ(asked.at("redirect_uri").rfind("http://127.0.0.1:", 0), 0u);
    // Going through with the sign-in shows that the server takes the new redirect and that the
    // game really listens there.
    browse("nova@example.com", "secret1");
    EXPECT_TRUE(social->isSignedIn());
    close(held);
}

// The server is chosen on a sheet of its own, with its label and hint; the panel has no bare field.
TEST_F(Social, AnotherServerIsChosenOnItsOwnSheet) {
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    EXPECT_FALSE(active("socialServerInput"));
    ASSERT_TRUE(press("serverButton"));
    EXPECT_TRUE(active("ServerSheet"));
    EXPECT_EQ(text("ServerLabel"), "Server address");
    // The space makes this an address the game refuses. The sheet stays open and the refusal is
    // heard once.
    type("socialServerInput", "social example.org");
    ASSERT_TRUE(press("closeServerButton"));
    run(1);
    EXPECT_TRUE(active("ServerSheet")) << "an address that is not one keeps the sheet open";
    EXPECT_EQ(sounds("ner"), 1);
    // The same server by another name, so that the sign-in goes there.
    const std::string other = "http://localhost:" + std::to_string(server->port());
    type("socialServerInput", other);
    ASSERT_TRUE(press("closeServerButton"));
    run(1);
    EXPECT_FALSE(active("ServerSheet"));
    ASSERT_TRUE(press("logInButton"));
    run(3);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().rfind(other + "/oauth/authorize?", 0), 0u) << opened.back();

    // Emptied, the field leads back to the game's own server.
    ASSERT_TRUE(press("serverButton"));
    type("socialServerInput", "");
    ASSERT_TRUE(press("closeServerButton"));
    ASSERT_TRUE(press("logInButton"));
    run(3);
    // The list now holds the addresses of both sign-ins, and the last one belongs to this press.
    EXPECT_EQ(opened.back().rfind(server->baseUrl() + "/oauth/authorize?", 0), 0u) << opened.back();
}

TEST_F(Social, AShareIsPaidOnceADay) {
    registerAccount("nova@example.com");
    startRun("device");
    ClaimTime::Point now = ClaimTime::now(*rt);
    // The clock reads now by reference, so adding to the variable below moves the game's time
    // without waiting.
    ClaimTime::setClock(*rt, [&] { return now; });
    ASSERT_TRUE(press("BotonLinkProfile"));
    signIn("nova@example.com");
    // Taken after the sign-in, so that the differences below come from the shares alone.
    const int platinum = game->record.platino;
    // This service keeps the reasons of the reminders offered to the player, so that the test can
    // read them.
    auto offers = std::make_shared<OfferedReminders>();
    ReminderScheduler::useService(*rt, offers);

    ASSERT_TRUE(press("shareButton"));
    run(3);
    // The share pays 500 PL once a day, and offers a reminder of the next reward.
    EXPECT_TRUE(kv::Trace::get().hasLog("ShareLink success!"));
    ASSERT_EQ(offers->reasons.size(), 1u);
    EXPECT_NE(offers->reasons[0].find("next share reward is ready"), std::string::npos) << offers->reasons[0];
    EXPECT_EQ(game->record.platino, platinum + 500);
    // The reward must be in the store as well as in the running game, or it would be lost with the
    // next start.
    EXPECT_EQ(rt->prefs().getInt("platino"), platinum + 500);
    // The time of the paid share is what the next day's wait is counted from.
    EXPECT_EQ(rt->prefs().getString(SocialScript::kLastSharedKey), ClaimTime::format(now));
    EXPECT_EQ(text("shareRegresivoReward"), "Reward Available In: 24:00:00");
    EXPECT_EQ(sounds("notif"), 1);

    now += 3h;
    ASSERT_TRUE(press("shareButton"));
    // Enough rounds for the profile loop to write the countdown anew: 24 hours less the 3 that
    // passed.
    run(70);
    EXPECT_EQ(game->record.platino, platinum + 500) << "the second share that day pays nothing";
    EXPECT_EQ(text("shareRegresivoReward"), "Reward Available In: 21:00:00");

    // Together 3 h + 21 h + 1 s, one second past the full day since the paid share.
    now += 21h + 1s;
    run(70);
    EXPECT_EQ(text("shareRegresivoReward"), "Reward Available in: READY!");
    ASSERT_TRUE(press("shareButton"));
    run(3);
    // Two paid shares out of three make 2 * 500 = 1000 above the start.
    EXPECT_EQ(game->record.platino, platinum + 2 * 500);
    EXPECT_EQ(text("shareRegresivoReward"), "Reward Available In: 24:00:00");

    httplib::Client site("127.0.0.1", server->port());
    const auto timeline = site.Get("/api/v1/timelines/public");
    ASSERT_TRUE(timeline);
    const auto posts = nlohmann::json::parse(timeline->body);
    // Three posts against two rewards: the share that paid nothing was still published.
    ASSERT_EQ(posts.size(), 3u);
    const std::string content = posts[0]["content"];
    // The server gives the post as HTML, so the line break is a tag and the apostrophe is escaped.
    EXPECT_NE(content.find("Korvalis<br>I&#39;m playing this amazing videogame, check it out !"), std::string::npos);
    EXPECT_NE(content.find(GameLinks::storePage()), std::string::npos);
}

TEST_F(Social, AnUnreadableShareTimeLetsTheNextSharePay) {
    registerAccount("nova@example.com");
    startRun("device");
    // Written between two starts, so that the second one reads it from the store as it would a
    // damaged entry.
    rt->prefs().setString(SocialScript::kLastSharedKey, "yesterday-ish");
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    run(2);
    // A time that cannot be read counts as no earlier share, so the player is not locked out of
    // the reward.
    EXPECT_EQ(text("shareRegresivoReward"), "Reward Available in: READY!");
    signIn("nova@example.com");
    const int platinum = game->record.platino;
    ASSERT_TRUE(press("shareButton"));
    run(3);
    EXPECT_EQ(game->record.platino, platinum + 500);
}

TEST_F(Social, ARefusedTokenFailsTheShareAndSignsOut) {
    // The ticket belongs to the game account and permits its deletion. The token of the social
    // sign-in is a separate one, held by the client.
    const std::string ticket = registerAccount("nova@example.com");
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    signIn("nova@example.com");
    // The client has to believe it is signed in, otherwise the share below would not get as far as
    // the refusal.
    ASSERT_TRUE(social->isSignedIn());
    // The account goes, and its tokens with it.
    httplib::Client site("127.0.0.1", server->port());
    ASSERT_EQ(site.Post("/v1/titles/korvalis/player/delete", {{"Authorization", "Bearer " + ticket}}, "{}",
                        "application/json")->status, 200);
    const int platinum = game->record.platino;
    ASSERT_TRUE(press("shareButton"));
    run(70);
    // The client learns of the lost token from the server's answer to the share, not before.
    EXPECT_TRUE(kv::Trace::get().hasLog(std::string("ShareLink Error: ") + NetworkSocialClient::kExpired));
    EXPECT_EQ(sounds("ner"), 1);
    EXPECT_EQ(game->record.platino, platinum);
    // The refusal clears the client, the panel and the credential store together, so the next
    // start does not try the dead token again.
    EXPECT_FALSE(social->isSignedIn());
    EXPECT_EQ(text("SocialName"), "Guest Gunner");
    EXPECT_FALSE(stored(NetworkSocialClient::kTokenKey));
}

TEST_F(Social, TheShareSheetOpensOnceAndHandsTheTextOn) {
    startRun("device");
    ShareScript& share = *rt->findComponent<ShareScript>();
    ASSERT_TRUE(press("BotonLinkProfile"));
    // Three presses with no frame between them: the first opens the sheet and the other two must
    // change nothing.
    ASSERT_TRUE(press("ShareTextButton"));
    ASSERT_TRUE(press("ShareTextButton"));
    ASSERT_TRUE(press("ShareTrailerButton"));
    run(2);
    EXPECT_TRUE(share.isProcessing1);
    EXPECT_TRUE(active("ShareSheet"));
    // The text is still the invitation of the first press, although the trailer button was pressed
    // last.
    EXPECT_EQ(text("ShareMessage"), ShareScript::invitationText());
    ASSERT_TRUE(press("CopyTextButton"));
    run(2);
    EXPECT_FALSE(active("ShareSheet"));
    // The flag falls when the sheet closes. If it stayed set, the trailer button below would do
    // nothing.
    EXPECT_FALSE(share.isProcessing1);
    const auto copied = kv::Trace::get().ofKind("clipboard");
    // One entry for one copy, so the presses that were ignored did not reach the clipboard either.
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].str("text"), "Hi, I'm playing this amazing videogame and wanted to share it with you! Give it a "
                                     "try :) Get it from the link below. \n\n" + GameLinks::storePage());

    ASSERT_TRUE(press("ShareTrailerButton"));
    run(2);
    ASSERT_TRUE(press("SendByMailButton"));
    run(2);
    // The mail program's address is the first this test opens: neither the sheet nor the copying
    // opened one.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], ShareScript::mailto("Korvalis", ShareScript::trailerText()));
    // The subject and text are percent-encoded: %3AD is ":D", and %0D%0A is a line end, here twice
    // for an empty line before the link.
    EXPECT_EQ(opened[0].rfind("mailto:?subject=Korvalis&body=Hey%20take%20a%20look%20a%20this%20amazing%20game%20trailer"
                              "%20%3AD%20%0D%0A%0D%0Ahttp", 0),
              0u)
        << opened[0];
}

namespace {

// Node, the browser driver's puppeteer-core (tests/web: npm ci) and a Chromium on the PATH.
std::string browserDriver() {
    // Gives the path of the driver script, or an empty string when something it needs is absent,
    // so that the callers can skip or take another way.
    const std::filesystem::path web = std::filesystem::path(KORVALIS_SOURCE_DIR) / "tests" / "web";
    if (!std::filesystem::exists(web / "node_modules" / "puppeteer-core")) return "";
    bool node = false, chromium = false;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t at = 0; at <= dirs.size();) {
        // Without a further colon the entry ends with the string. For "/bin:/usr/bin", 13
        // characters long, the ends are 4 and 13; at then becomes 14 and the loop stops.
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::filesystem::path dir = dirs.substr(at, end - at);
        // node and the browser may sit in different folders, so what was found in one is
        // remembered through the rest.
        node = node || access((dir / "node").c_str(), X_OK) == 0;
        for (const char* name : {"chromium", "chromium-browser", "google-chrome", "chrome"})
            chromium = chromium || access((dir / name).c_str(), X_OK) == 0;
        at = end + 1;
    }
    // A browser named by KORVALIS_CHROMIUM counts as well as one on the PATH, but node is needed
    // with either.
    return node && (chromium || std::getenv("KORVALIS_CHROMIUM")) ? (web / "social-sign-in.mjs").string() : "";
}

// The driver in the background, its words in a file; its exit status when it ends.
struct BrowserRun {
    // -1 while there is no child to wait for; wait puts it back once the child has been collected.
    pid_t pid = -1;
    std::filesystem::path log;
    bool start(const std::string& script, const std::vector<std::string>& words) {
        log = std::filesystem::temp_directory_path() / ("korvalis-browser-" + std::to_string(getpid()) + ".log");
        std::vector<std::string> all = {"node", script};
        all.insert(all.end(), words.begin(), words.end());
        // The pointers lead into the strings of all, which is complete before the first is taken
        // and lives until the child has been started.
        std::vector<char*> argv;
        for (std::string& w : all) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Output goes to the log first and errors then follow it there. In the other order, errors
        // would go where the test's own output goes.
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        // posix_spawnp returns the error number itself, and looks for node on the PATH as
        // browserDriver did.
        const int failed = posix_spawnp(&pid, "node", &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        return failed == 0;
    }
    int wait() {
        int status = 0;
        // Forgetting the number once the child is collected keeps the destructor from signalling
        // another process that got the same number.
        if (pid > 0 && waitpid(pid, &status, 0) == pid) pid = -1;
        // A driver ended by a signal has no exit status and gives -1, which the tests do not take
        // for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string words() const {
        // Read after wait, when the driver has finished writing; before that the log may hold just
        // a part.
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ~BrowserRun() {
        // An assertion can leave the test while the driver still runs. It is told to stop and then
        // collected, so that no process is left behind.
        if (pid > 0) {
            kill(pid, SIGTERM);
            wait();
        }
        // With an error code, remove does not throw, which a destructor must not let happen.
        std::error_code ignored;
        std::filesystem::remove(log, ignored);
    }
};

}  // namespace

// A person's sign-in in a real browser: the page's content policy lets the redirect to the
// registered loopback address through, the game's listener takes the code, and the share
// that follows is on the public timeline.
TEST_F(Social, APlayerSignsInWithARealBrowser) {
    const std::string script = browserDriver();
    if (script.empty()) GTEST_SKIP() << "needs node, Chromium and tests/web/node_modules (npm ci in tests/web)";
    registerAccount("nova.gunner@example.com");
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    ASSERT_TRUE(press("logInButton"));
    run(3);
    ASSERT_FALSE(opened.empty());
    const std::string callback = "http://127.0.0.1:";
    BrowserRun browser;
    // The last word differs between the two tests that use the driver: the start of the loopback
    // address here, "out-of-band" where the page shows a code.
    ASSERT_TRUE(browser.start(script, {opened.back(), "nova.gunner@example.com", "secret1", callback}));
    const auto end = std::chrono::steady_clock::now() + 60s;
    // The driver runs beside this loop because the game must go on meanwhile: the code from the
    // listener is taken up on the main thread. The minute's limit ends the loop if the browser
    // never comes back.
    while (social->signingIn() && std::chrono::steady_clock::now() < end) {
        run(1);
        std::this_thread::sleep_for(10ms);
    }
    const int status = browser.wait();
    const std::string words = browser.words();
    EXPECT_EQ(status, 0) << words;
    // Chromium uses these words when a page's policy blocks something, so they would show that the
    // redirect was stopped.
    EXPECT_EQ(words.find("Content Security Policy"), std::string::npos) << words;
    EXPECT_NE(words.find("You are signed in"), std::string::npos) << words;
    run(6);
    ASSERT_TRUE(social->isSignedIn()) << words;
    // As in signIn, the profile loop needs these rounds before the share button can be pressed.
    run(70);
    ASSERT_TRUE(press("shareButton"));
    run(3);
    EXPECT_TRUE(kv::Trace::get().hasLog("ShareLink success!"));
    httplib::Client site("127.0.0.1", server->port());
    const auto timeline = site.Get("/api/v1/timelines/public");
    ASSERT_TRUE(timeline);
    const auto posts = nlohmann::json::parse(timeline->body);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0]["content"].get<std::string>().find("Korvalis"), std::string::npos);
}

// Where the browser cannot come back to the game, the server's page shows a code: the player
// pastes it into the game, which exchanges it with the proof of the sign-in it started.
TEST_F(Social, APlayerSignsInWithACodeFromTheServersPage) {
    registerAccount("nova@example.com");
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    // Signed in once through the loopback listener, and out again.
    signIn("nova@example.com");
    ASSERT_TRUE(press("logOutButton"));
    run(70);  // the profile loop lets the sign-in buttons be pressed again
    ASSERT_FALSE(social->isSignedIn());
    // The app registered for the loopback sign-in, to compare with the one the sign-in by code
    // uses.
    const std::string app = nlohmann::json::parse(stored(NetworkSocialClient::kAppKey).value_or("{}")).value("client_id", "");

    ASSERT_TRUE(press("codeSignInButton"));
    run(3);
    EXPECT_TRUE(active("CodeSheet"));
    EXPECT_EQ(rt->timeScale(), 1) << "the game stays on while the player copies the code";
    ASSERT_FALSE(opened.empty());
    const std::string url = opened.back();
    const std::string base = server->baseUrl();
    ASSERT_EQ(url.rfind(base + "/oauth/authorize?", 0), 0u) << url;
    const auto asked = kv::LoopbackRedirect::parseQuery(url.substr(url.find('?') + 1));
    // The well-known redirect for a sign-in without a way back: the server shows the code on its
    // page.
    EXPECT_EQ(asked.at("redirect_uri"), "urn:ietf:wg:oauth:2.0:oob");
    // With S256 the address carries a hash of the game's secret, not the secret itself, which is
    // sent when the code is exchanged.
    EXPECT_EQ(asked.at("code_challenge_method"), "S256");
    EXPECT_EQ(asked.at("client_id"), app) << "the app registered for the loopback address takes a code too";

    // The player on the page, in the machine's Chromium where it has one: the page shows the
    // code, selected and ready to copy, instead of sending the browser anywhere.
    httplib::Client site("127.0.0.1", server->port());
    std::string code, page;
    std::smatch found;
    // Both ways end with the same code in the same variable: read from the driver's words where a
    // browser is there, or from the page's HTML where the test sends the form itself.
    if (const std::string script = browserDriver(); !script.empty()) {
        BrowserRun browser;
        ASSERT_TRUE(browser.start(script, {url, "nova@example.com", "secret1", "out-of-band"}));
        EXPECT_EQ(browser.wait(), 0) << browser.words();
        page = browser.words();
        EXPECT_EQ(page.find("Content Security Policy"), std::string::npos) << page;
        // The match keeps positions inside page, so the text is held in a variable of its own and
        // not searched as a temporary.
        if (std::regex_search(page, found, std::regex("code: ([0-9a-f]{64})"))) code = found[1];
    } else {
        httplib::Params form;
        for (const auto& [k, v] : asked) form.emplace(k, v);
        form.emplace("email", "nova@example.com");
        form.emplace("password", "secret1");
        form.emplace("decision", "allow");
        const auto shown = site.Post("/oauth/authorize", form);
        ASSERT_TRUE(shown);
        // A page, not a redirect: the server answers 200 here, where the loopback sign-in got a
        // 302.
        EXPECT_EQ(shown->status, 200);
        page = shown->body;
        if (std::regex_search(page, found, std::regex("value=\"([0-9a-f]{64})\""))) code = found[1];
    }
    // A page without a code leaves it empty, and the page's text is then shown with the failure.
    ASSERT_EQ(code.size(), 64u) << page;

    // A mistyped code is refused and the sign-in waits for the right one.
    const std::string typo = code.substr(0, 63) + (code.back() == '0' ? "1" : "0");
    type("socialCodeInput", typo);
    run(1);
    // Far wider than its field, the code shows by its ends.
    EXPECT_EQ(object("socialCodeInput")->findChild("Mask")->get<kv::Text>()->text,
              code.substr(0, 10) + "\u2026" + typo.substr(54));
    ASSERT_TRUE(press("useCodeButton"));
    run(3);
    // The failed try keeps the sheet and the started sign-in, so the right code can still be
    // exchanged below.
    EXPECT_FALSE(social->isSignedIn());
    EXPECT_TRUE(active("CodeSheet"));
    EXPECT_EQ(text("CodeProblem"), "That code did not work. Check it, or press NEW CODE to sign in again.");
    EXPECT_EQ(sounds("ner"), 1);

    // Pasted with the line end the page's field gave it.
    type("socialCodeInput", " " + code + "\n");
    ASSERT_TRUE(press("useCodeButton"));
    run(3);
    ASSERT_TRUE(social->isSignedIn());
    EXPECT_FALSE(active("CodeSheet"));
    EXPECT_TRUE(kv::Trace::get().hasLog("Social sign-in with a code: signed in"));
    run(70);
    EXPECT_TRUE(std::regex_match(text("SocialName"), std::regex("Gunner-[0-9]{4}"))) << text("SocialName");
    // Signed in, the player has no use for a second way in, so this button is switched off too.
    EXPECT_FALSE(enabled("codeSignInButton"));
    ASSERT_TRUE(press("shareButton"));
    run(3);
    EXPECT_TRUE(kv::Trace::get().hasLog("ShareLink success!"));
    const auto posts = nlohmann::json::parse(site.Get("/api/v1/timelines/public")->body);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0]["content"].get<std::string>().find("Korvalis"), std::string::npos);
}

TEST(SocialServer, ATypedAddressBecomesAServerOrIsRefused) {
    // An address without a scheme gets https, while blanks around it and a final slash are
    // dropped. An empty result means refused: other schemes, a missing host, a query, a path, a
    // user name or a port with letters in it.
    const std::pair<const char*, const char*> cases[] = {
        {"social.example.org", "https://social.example.org"},
        {"  https://social.example.org/ ", "https://social.example.org"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"ftp://social.example.org", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https://social.example.org/?x=1", ""},
        {"social example.org", ""},
        {"https://user@social.example.org", ""},
        {"https://social.example.org/path", ""},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"social.example.org:99999x", ""},
        {"", ""},
    };
    for (const auto& [typed, server] : cases) EXPECT_EQ(SocialLinks::normalServer(typed), server) << typed;
}

// A client whose share results the test sets.
class ScriptedSocial : public SocialClient {
public:
    // Set by the test before it presses the share button; shareLink hands it back at once.
    SocialShareResult next;
    bool isInitialised() const override { return true; }
    // Ready is reported during the call itself, so the script does not have to wait for a frame.
    void initialise(Ready ready, Shown) override { ready(true); }
    void activateApp() override {}
    // Signed in from the start, which spares these tests the account and the browser; signing in
    // is therefore left without an answer.
    bool isSignedIn() const override { return true; }
    void signInWithReadPermissions(const std::vector<std::string>&, std::function<void(const SocialSignIn&)>) override {}
    void queryName(std::function<void(const std::string&, const std::string&)> done) override { done("Nova", ""); }
    void queryPicture(int, std::function<void(std::shared_ptr<const kv::PixelBuffer>, const std::string&)> done) override {
        // No picture and a reason for it: the case in which the panel has to keep the guest's
        // image.
        done(nullptr, "no picture");
    }
    void shareLink(const SocialShareContent&, std::function<void(const SocialShareResult&)> done) override { done(next); }
    void signOut() override {}
};

class SocialResults : public Social {
protected:
    void beforeHub() override {
        // The base goes first, because run and afterRun still need its network client; the
        // scripted one then takes that client's place in the script.
        Social::beforeHub();
        SocialScript::useClient(*rt, scripted);
    }
    // Held by the fixture, so that a test can change the next result while the script is using the
    // client.
    std::shared_ptr<ScriptedSocial> scripted = std::make_shared<ScriptedSocial>();
};

TEST_F(SocialResults, OnlyAPlainSuccessPays) {
    startRun("device");
    ASSERT_TRUE(press("BotonLinkProfile"));
    // The name query succeeds and the picture query does not, so the guest's image stays although
    // the player is signed in.
    EXPECT_TRUE(active("guestGunnerImage")) << "a profile without a picture shows the guest";
    const int platinum = game->record.platino;
    struct Case {
        SocialShareResult result;
        const char* log;
        // The total of refusal sounds after the case, not the number it adds: 0, then 1, then 2,
        // as the trace is not cleared in between.
        int ner;
    };
    // A result with a post's name but nothing more, one with its flag set and no text, and one
    // with an error text. None of them pays, and the last two are also heard as refusals.
    const Case cases[] = {
        {{false, "", "post-17", ""}, "post-17", 0},
        {{true, "", "", ""}, "ShareLink Error: ", 1},
        {{false, "The server is down", "", ""}, "ShareLink Error: The server is down", 2},
    };
    for (const Case& c : cases) {
        scripted->next = c.result;
        ASSERT_TRUE(press("shareButton"));
        // One frame is enough, since the scripted client answers during the call.
        run(1);
        EXPECT_TRUE(kv::Trace::get().hasLog(c.log)) << c.log;
        EXPECT_EQ(sounds("ner"), c.ner) << c.log;
        EXPECT_EQ(game->record.platino, platinum) << c.log;
        // With no share time stored, the day's reward stays open for a share that does succeed.
        EXPECT_FALSE(rt->prefs().hasKey(SocialScript::kLastSharedKey)) << c.log;
    }
}
