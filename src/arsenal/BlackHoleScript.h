#pragma once
// The black hole: grows in a second, stays open for 1.5 s and shrinks in a
// second. Its outer ring (tagged "AgujeroExterno") pulls every enemy, diamond
// and EMP charge that enters it to the centre, where the inner core removes it.
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BlackHoleScript : public kv::Component {
public:
    static constexpr double kGrowSeconds = 1.0;
    static constexpr double kOpenSeconds = 1.5;
    static constexpr double kShrinkSeconds = 1.0;
    static constexpr double kPullSeconds = 1.0;

    std::string holeSound;  // template of its carried sound
    kv::Vec3 centrePosition{};

    void start() override;
    void onTrigger(kv::Object& other) override;

    // What the ring pulls and the core removes.
    static bool swallows(const kv::Object& o);

private:
    kv::Routine life();
};
