#pragma once
// The medals of the achievements screen, drawn from vector shapes: the sign
// of what is counted (a rock, a shield, the beam, a HexaBomb, a wrench, a hexa
// core, the home planet for the tutorial) inside a ring in the tier's metal,
// with one pip per tier.
#include "platform/core/Math.h"

namespace kv {
class UiPicture;
}

class AchievementArt {
public:
    enum class Sign { Asteroid, Shield, Beam, HexaBomb, Repair, HexaCore, Tutorial };
    static constexpr int kTiers = 5;

    static kv::Color tierColour(int tier);
    // `tier` 0-4.
    static void medal(kv::UiPicture& pic, Sign sign, int tier);
};
