#pragma once
// The range each field of the progress record can hold in play. A value read
// from outside the game (the store, a downloaded cloud record) is brought into
// it before the game uses it, so no later sum or index starts from a value the
// game could never have written itself.
#include <string_view>
#include "state/Player.h"

class ProgressLimits {
public:
    struct Range {
        int low;
        int high;
    };
    // The upgrade levels the shop sells (satellite, shield, HexaCannon) stop here.
    static constexpr int kMaxUpgradeLevel = 10;

    static Range of(std::string_view field);
    // Every value clamped into its field's range; true when one had to move.
    static bool clamp(Player::Values& values);
};
