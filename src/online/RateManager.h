#pragma once
// Asks for a rating at a few progress milestones, until the player has rated
// the game or said no; "later" puts it off until the next start of the game.
#include <array>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RateManager : public kv::Component {
public:
    static constexpr const char* kRateOffKey = "rateOff";  // 1: never ask again
    // The values of `level` at which the prompt comes up.
    static constexpr std::array<int, 7> kMilestones{5, 8, 11, 17, 25, 28, 33};

    kv::Ref<kv::Object> canvasRate;  // the prompt

    void awake() override;
    void start() override;

    void ButtonRateNow();
    void ButtonLater();
    void ButtonNoThanks();
};
