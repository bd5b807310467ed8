#pragma once
// Big debris: six taps. A death by taps breaks it into two pieces of their own
// (`pieceUp` above its centre, `pieceDown` below), created with its
// rotation and pushed apart along their own up, so a turned piece splits
// sideways. The beam or a missile destroys it whole.
#include <string>
#include "enemies/Debris.h"

class BigDebris : public Debris {
public:
    static constexpr int kStartingHealth = 150;
    static constexpr float kUpOffset = 0.45f;    // world units above its centre
    static constexpr float kDownOffset = 0.36f;  // below it
    static constexpr float kPush = 1.1f;         // impulse on each piece, along its own up or down

    std::string pieceUp;    // templates of the two pieces
    std::string pieceDown;
    bool pushGiven = false;  // the pieces have had their push

    BigDebris() : Debris(kStartingHealth) {}

protected:
    void leaveRemains() override;
};
