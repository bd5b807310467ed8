#pragma once
// Reminders that never leave the process: every request is an event
// "reminder" on the trace (request, channel, title, text, hours, id). Headless
// runs and tests use it; a scheduled reminder stays scheduled for the run.
#include <set>
#include "online/ReminderService.h"

class TracedReminders : public ReminderService {
public:
    void cancelAllDisplayed() override;
    void registerChannel(const ReminderChannel& channel) override;
    std::string send(const Reminder& reminder, const std::string& channel) override;
    ReminderStatus status(const std::string& id) override;
    std::string update(const std::string& id, const Reminder& reminder, const std::string& channel) override;

private:
    std::set<std::string> scheduled_;
    int next_ = 1;
};
