#pragma once
// Local reminders: a channel they are posted on, reminders that fire some
// time from now, and the identifier each scheduled one gets, so its status
// can be asked and the reminder moved. A failure is never reported to the
// game: a reminder that could not be scheduled gets an empty identifier.
#include <chrono>
#include <string>

struct ReminderChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // default
};

struct Reminder {
    std::string title;
    std::string text;
    std::chrono::seconds delay{0};  // from now
};

enum class ReminderStatus { Unknown, Scheduled, Delivered };

class ReminderService {
public:
    virtual ~ReminderService() = default;
    // Takes down the reminders of this game that are on the screen.
    virtual void cancelAllDisplayed() = 0;
    virtual void registerChannel(const ReminderChannel& channel) = 0;
    // The identifier of the scheduled reminder, empty when it could not be.
    virtual std::string send(const Reminder& reminder, const std::string& channel) = 0;
    virtual ReminderStatus status(const std::string& id) = 0;
    // Moves a scheduled reminder to the new text and time; returns the
    // identifier it now has (the same one, unless it had to be scheduled anew).
    virtual std::string update(const std::string& id, const Reminder& reminder, const std::string& channel) = 0;
    // Shows what came due while the game was closed and could not be shown then.
    virtual void showDue() {}
    // The player just did something a reminder serves: a device that asks before it may
    // remind (a browser) asks now, saying why. Asking at the first screen instead teaches
    // players to refuse.
    virtual void offer(const std::string& /*why*/) {}
};
