#pragma once
// Reminders on the trace that also keep the reasons the game gave when it offered them.
#include <string>
#include <vector>
#include "online/TracedReminders.h"

struct OfferedReminders : TracedReminders {
    std::vector<std::string> reasons;
    void offer(const std::string& why) override { reasons.push_back(why); }
};
