#pragma once
// The HexaCannon showcase, drawn by the game: the cannon charges, fires its
// beam at a rock, the rock bursts, and a new one drifts in. Loops while shown.
#include "platform/core/Component.h"

class HexaShowcase : public kv::Component {
public:
    static constexpr float kPeriod = 3.6f;     // seconds of one loop
    static constexpr float kFireAt = 1.4f;     // the charge is full
    static constexpr float kBurstAt = 1.75f;   // the rock breaks
    static constexpr float kBurstFor = 0.8f;
    static constexpr float kBackAt = 3.0f;     // the next rock drifts in

    kv::Ref<kv::Object> charge, beam, rock, burst;

    void update() override;

private:
    float t_ = 0;
};
