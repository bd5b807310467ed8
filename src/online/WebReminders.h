#pragma once
// Reminders in the browser, through its notifications where the player allows
// them. A page cannot wake itself: a reminder due later waits in the open page
// (a timer) and is gone with it. Once the player has refused them a reminder is not
// scheduled (an empty identifier), as the service promises for a failure; before the
// player has been asked it waits, and shows only if they allow it meanwhile.
#include "online/ReminderService.h"

class WebReminders : public ReminderService {
public:
    void cancelAllDisplayed() override;
    void registerChannel(const ReminderChannel& channel) override {}
    std::string send(const Reminder& reminder, const std::string& channel) override;
    ReminderStatus status(const std::string& id) override;
    std::string update(const std::string& id, const Reminder& reminder, const std::string& channel) override;
    void offer(const std::string& why) override;
};
