#pragma once
// What one house ad says: the host game's own promotion, supplied by the game.
#include <string>
#include <vector>
#include "platform/core/Math.h"

namespace kv {

struct HouseAdCreative {
    std::string headline;
    std::vector<std::string> lines;
    Color accent;  // the creative's own colour, for the panel to wear
};

}  // namespace kv
