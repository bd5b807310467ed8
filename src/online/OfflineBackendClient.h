#pragma once
// The backend client of a build without a game server: never signed in, and
// every request fails (on the next frame, as a real answer would arrive).
#include "online/BackendClient.h"

class OfflineBackendClient : public BackendClient {
public:
    static constexpr const char* kNoServer = "The game server is not available.";

    bool isSignedIn() const override { return false; }
    void registerWithEmail(const std::string&, const std::string&, LoggedIn, Failure fail) override;
    void loginWithEmail(const std::string&, const std::string&, bool, LoggedIn, Failure fail) override;
    void loginWithDeviceToken(const std::string&, const std::string&, bool, LoggedIn, Failure fail) override;
    void sendRecoveryEmail(const std::string&, const std::string&, Done, Failure fail) override;
    void updateUserData(const UserData&, Done, Failure fail) override;
    void getUserData(std::function<void(const UserData&)>, Failure fail) override;
    void updateStatistic(const std::string&, int, Done, Failure fail) override;
    void getLeaderboard(const std::string&, int, int, std::function<void(const Entries&)>, Failure fail) override;
    void getLeaderboardAroundPlayer(const std::string&, int, std::function<void(const Entries&)>, Failure fail) override;
    void updateDisplayName(const std::string&, std::function<void(const std::string&)>, Failure fail) override;
    void deletePlayer(Done, Failure fail) override;

private:
    static void refuse(Failure fail);
};
