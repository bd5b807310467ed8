#pragma once
// What the game backend answers, reduced to the fields the game reads.
#include <string>

struct BackendError {
    BackendError(std::string message = {}, std::string code = {}, int status = 0)
        : errorMessage(std::move(message)), error(std::move(code)), httpStatus(status) {}
    std::string errorMessage;
    std::string error;   // the backend's code ("InvalidCredentials", ...); empty when it gave none
    int httpStatus = 0;  // 0: no answer at all
};

struct BackendLogin {
    std::string playerId;
    std::string displayName;  // empty when the player has none yet
    // Issued by the backend for this device: signs in again without the password.
    std::string deviceToken;
};

struct LeaderboardEntry {
    int position = 0;  // from 0
    std::string displayName;
    int statValue = 0;
    std::string playerId;
};
