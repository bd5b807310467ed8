#pragma once
// The hub's social component: the linked social profile (name and picture), the
// profile panel with six lifetime statistics, sign-in and sign-out, and the
// share that pays 500 PL at most once every 24 hours. The time of the last
// paid share is kept under "lastSharedRewarded" in the claim times' form.
//
// The network is reached through a SocialClient: the game's client of the open
// social network, or none (never signed in) until the game installs one.
#include <chrono>
#include <memory>
#include <optional>
#include "meta/ClaimTime.h"
#include "online/SocialClient.h"
#include "platform/core/Component.h"

class SoundEffectPlayer;

class SocialScript : public kv::Component {
public:
    static constexpr const char* kLastSharedKey = "lastSharedRewarded";
    static constexpr int kReward = 500;  // platinum
    static constexpr std::chrono::seconds kWait{24 * 3600};
    static constexpr double kRefreshSeconds = 1;
    static constexpr const char* kTitle = "Korvalis";
    static constexpr const char* kDescription = "I'm playing this amazing videogame, check it out !";
    static constexpr const char* kGuestName = "Guest Gunner";
    static constexpr int kPictureQuerySide = 300;
    static constexpr int kPictureCut = 600;  // the region of the picture shown, from its top-left corner
    static constexpr const char* kCodeRefused = "That code did not work. Check it, or press NEW CODE to sign in again.";
    static constexpr const char* kPageNotOpened = "The sign-in page could not be opened. Check your connection.";

    // The layout. Texts and buttons are objects carrying the widget.
    kv::Ref<kv::Object> levelValue, asteroidsValue, shieldValue, hexacannonValue, hexabombsValue, repairsValue;
    kv::Ref<kv::Object> linkProfileTxt;
    kv::Ref<kv::Object> logInButton, shareButton, logOutButton;
    kv::Ref<kv::Object> userName;        // the social user name text
    kv::Ref<kv::Object> profilePicture;  // carries a kv::UiBitmap
    kv::Ref<kv::Object> guestGunnerImage;
    kv::Ref<kv::Object> panelSocial;
    kv::Ref<kv::Object> shareRewardCountdown;
    // Another server of the network: its sheet, and the address the player typed there.
    kv::Ref<kv::Object> serverButton, serverSheet, serverInput;
    // The sign-in with a code: its button, its sheet, the field the code goes into and the
    // line that says what went wrong.
    kv::Ref<kv::Object> codeButton, codeSheet, codeInput, codeProblem;

    // The last paid share: empty when the stored text cannot be read, which
    // counts as long ago, so the next share pays.
    bool hasLastShared = false;
    std::optional<ClaimTime::Point> lastSharedRewarded;
    std::chrono::seconds t{0}, s{0};
    bool rewardReady = false;

    void awake() override;
    void start() override;

    void LinkProfile();
    void BackToProfile();
    void CallLogin();
    void CallLogout();
    void CallCodeLogin();
    void UseCode();
    void CloseCodeSheet();
    void OpenServerSheet();
    void CloseServerSheet();
    void ShareButton();

    // The game's client of the social network; none until the session (or a test) gives one.
    static SocialClient* client(kv::Runtime& rt);
    static void useClient(kv::Runtime& rt, std::shared_ptr<SocialClient> client);

    // "HH:MM:SS" of a span, its hours counted whole (24:00:00 right after a paid share).
    static std::string countdown(std::chrono::seconds left);

private:
    SocialClient* client() const { return client(runtime()); }
    kv::Routine profileLoop();
    kv::Routine rewardLoop();
    kv::Routine logoutLoop();
    // The server the player chose on the server sheet goes to the client; false when what
    // was typed there is not a server's address.
    bool chooseServer();
    void showCodeSheet(bool opened);
    void showProfile();
    void profileQueries();
    void showCountdown();
    void shared(const SocialShareResult& result);
    bool pay(ClaimTime::Point now);
    std::chrono::seconds elapsed() const;

    kv::Ref<SoundEffectPlayer> fx_;
    kv::RoutineId rewardLoop_;
};
