#pragma once
// A boss laser's trigger area: created with no length, it grows to its full
// length along its own axis, so what it reaches is touched in the order the
// beam reaches it rather than all at once.
#include "platform/core/Component.h"

class LaserGrowth : public kv::Component {
public:
    float growSeconds = 0.35f;

    void start() override;
};
