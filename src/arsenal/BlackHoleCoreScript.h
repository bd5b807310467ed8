#pragma once
// The black hole's inner core: removes what the ring pulled in and counts it
// as a kill, with a pop pulse and nothing else.
#include "platform/core/Component.h"

class BlackHoleCoreScript : public kv::Component {
public:
    void start() override;
    void onTrigger(kv::Object& other) override;
};
