#pragma once
// The game backend: e-mail accounts, the cloud copy of the progress record
// (key "Datos"), the "DivOduzira" leaderboard, display names and deletion.
//
// The operations other screens call need no layout and are static, so they
// work from any scene: BackendManager::UploadRecord(rt), BackendManager::IsSignedIn(rt),
// BackendManager::SendLeaderboard(rt, n), BackendManager::ReportScore(rt). The component
// itself sits in the hub, whose account, name, delete and leaderboard panels
// it drives; the one created last is the shared Instance.
//
// The backend is reached through a BackendClient: the game's HTTP client, or,
// without a game server, the offline one: never signed in, nothing uploaded,
// and leaderboard points wait under the preference key "score".
#include <functional>
#include <memory>
#include <string>
#include "online/BackendClient.h"
#include "platform/core/Component.h"

class SoundEffectPlayer;

class BackendManager : public kv::Component {
public:
    static constexpr const char* kStatistic = "DivOduzira";
    static constexpr const char* kDataKey = "Datos";
    static constexpr const char* kEmailKey = "correoUsuario";
    // Holds the backend's device token for this device, not the password.
    static constexpr const char* kPasswordKey = "passwordUsuario";
    static constexpr const char* kSmurfKey = "adLoginSmurf";
    static constexpr int kNameChangePrice = 20000;  // platinum; the first name is free
    static constexpr int kMinPasswordLength = 6;
    static constexpr int kTopRows = 10;
    static constexpr int kAroundRows = 9;
    static constexpr double kNameRefreshSeconds = 1;

    // The backend title identifier: a setting of the build.
    static inline std::string titleId = "korvalis";

    // What the backend keeps for one game, in its GameState.
    struct Shared {
        std::shared_ptr<BackendClient> client;  // the offline one until one is given
        kv::Ref<BackendManager> Instance;
        // The signed-in player's backend id; marks the player's own leaderboard row.
        std::string playFabId;
        std::string userNickName;
        bool toldSignInLost = false;  // "Please sign in again" is said once a game
    };
    static Shared& shared(kv::Runtime& rt);

    // The hub's layout. Texts and inputs are objects carrying a text widget.
    kv::Ref<kv::Object> loginPanelMessage;
    kv::Ref<kv::Object> socialNameText;   // the social-network user name
    kv::Ref<kv::Object> displayNameText;  // the backend display name
    kv::Ref<kv::Object> emailInput;
    kv::Ref<kv::Object> passwordInput;
    kv::Ref<kv::Object> loginPanel;
    kv::Ref<kv::Object> leaderboardPanel;
    std::string rowTemplate;  // template name: an image with rank, name and score texts, in that child order
    kv::Ref<kv::Object> leaderboardParent;
    kv::Ref<kv::Object> myLeaderboardParent;
    kv::Ref<kv::Object> namePanel;
    kv::Ref<kv::Object> nameError;
    kv::Ref<kv::Object> nameInput;
    kv::Ref<kv::Object> nameChangeCostText;
    kv::Ref<kv::Object> openDeletePanelButton;
    kv::Ref<kv::Object> deletePanelMessage;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- used from every screen ------------------------------------------------
    static bool IsSignedIn(kv::Runtime& rt);
    // Uploads the whole record when signed in; otherwise logs and skips.
    static void UploadRecord(kv::Runtime& rt);
    static void DownloadRecord(kv::Runtime& rt);
    static std::string RecordToUpload(kv::Runtime& rt);
    // Applies a downloaded record and saves every field; a malformed record
    // is refused whole and the local progress stays.
    static void SplitDownloadedRecord(kv::Runtime& rt, const std::string& text);
    static void SendLeaderboard(kv::Runtime& rt, int score);
    // The level's (or the claim's) points, cross-scene `score`: reported with
    // the waiting points when signed in, otherwise added to the points waiting
    // under "score". Leaves the cross-scene score at 0. True when reported.
    static bool ReportScore(kv::Runtime& rt);

    // --- the hub's buttons -------------------------------------------------------
    void LoginButton();
    void RegisterButton();
    void ResetPasswordButton();
    void LeaderboardButton();
    void SubmitNicknameButton();
    void StartDeletePlayerButton();
    void AccountPanelButton();
    void ButtonSound();

    // --- the backend ---------------------------------------------------------------
    static BackendClient& client(kv::Runtime& rt);
    static void useClient(kv::Runtime& rt, std::shared_ptr<BackendClient> client);

private:
    static bool hubActive(kv::Runtime& rt);
    static void commonError(kv::Runtime& rt, const BackendError& e);
    static std::function<void(const BackendError&)> errorReporter(kv::Runtime& rt);
    void loginSucceeded(const BackendLogin& login, bool manual, const std::string& email);
    // The device token under "passwordUsuario": what the next start signs in with.
    void autoLogin(const std::string& email, const std::string& deviceToken);
    static void storeSignIn(kv::Runtime& rt, const std::string& email, const BackendLogin& login);
    void showNameState();
    void showPriceAndNamePanel(bool showNamePanel);
    void addRows(const BackendClient::Entries& entries, kv::Object* parent, bool markOwnRow);
    void showInterstitial();
    kv::Routine nameDisplayLoop();
};
