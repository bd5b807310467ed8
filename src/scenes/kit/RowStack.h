#pragma once
// Stacks the children of a UI element from its top down, one row height
// apart: the rows a list fills in at run time (the leaderboard).
#include "platform/core/Component.h"

class RowStack : public kv::Component {
public:
    float rowHeight = 100;
    float gap = 10;

    void update() override;
};
