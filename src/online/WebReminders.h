#pragma once
// Reminders in the browser, through its notifications where the player allows
// them. A page cannot wake itself: a reminder due later waits in the open page
// (a timer) and is gone with it. Without permission a reminder is not scheduled
// (an empty identifier), as the service promises for a failure.
#include "online/ReminderService.h"

class WebReminders : public ReminderService {
public:
    void cancelAllDisplayed() override;
    void registerChannel(const ReminderChannel& channel) override {}
    std::string send(const Reminder& reminder, const std::string& channel) override;
    ReminderStatus status(const std::string& id) override;
    std::string update(const std::string& id, const Reminder& reminder, const std::string& channel) override;
};
