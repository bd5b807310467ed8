#pragma once
// The hosted game backend as the game uses it: e-mail accounts, the player's
// own key-value data, the leaderboard statistic, display names and deletion.
// Every request answers exactly once, through its success or its failure
// handler, later, on the main thread. The signed-in state is the client's own.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "online/BackendResults.h"

class BackendClient {
public:
    using Failure = std::function<void(const BackendError&)>;
    using Done = std::function<void()>;
    using LoggedIn = std::function<void(const BackendLogin&)>;
    using UserData = std::map<std::string, std::string>;
    using Entries = std::vector<LeaderboardEntry>;

    virtual ~BackendClient() = default;

    virtual bool isSignedIn() const = 0;

    // A new e-mail account (no separate user name); the backend signs it in.
    virtual void registerWithEmail(const std::string& email, const std::string& password, LoggedIn ok, Failure fail) = 0;
    // wantProfile: the answer carries the player's display name.
    virtual void loginWithEmail(const std::string& email, const std::string& password, bool wantProfile,
                                LoggedIn ok, Failure fail) = 0;
    // Signs in again with the device token of an earlier sign-in instead of the password.
    virtual void loginWithDeviceToken(const std::string& email, const std::string& deviceToken, bool wantProfile,
                                      LoggedIn ok, Failure fail) = 0;
    virtual void sendRecoveryEmail(const std::string& email, const std::string& titleId, Done ok, Failure fail) = 0;

    // The signed-in player's own data.
    virtual void updateUserData(const UserData& data, Done ok, Failure fail) = 0;
    virtual void getUserData(std::function<void(const UserData&)> ok, Failure fail) = 0;

    virtual void updateStatistic(const std::string& name, int value, Done ok, Failure fail) = 0;
    virtual void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                std::function<void(const Entries&)> ok, Failure fail) = 0;
    virtual void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                            std::function<void(const Entries&)> ok, Failure fail) = 0;

    virtual void updateDisplayName(const std::string& name, std::function<void(const std::string& displayName)> ok,
                                   Failure fail) = 0;
    // Deletes the signed-in player's backend data, authorised by the player's own sign-in.
    virtual void deletePlayer(Done ok, Failure fail) = 0;
};
