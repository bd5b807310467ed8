#pragma once
// What the game backend answers, reduced to the fields the game reads.
#include <string>

struct BackendError {
    std::string errorMessage;
};

struct BackendLogin {
    std::string playerId;
    std::string displayName;  // empty when the player has none yet
};

struct LeaderboardEntry {
    int position = 0;  // from 0
    std::string displayName;
    int statValue = 0;
    std::string playerId;
};
