#pragma once
// Reminders on the desktop. A reminder is shown through the freedesktop
// notification service on the session bus. One due later is left to the
// user's service manager as a transient timer (systemd-run --user), so it
// fires while the game is closed: the timer's unit name is the reminder's
// identifier, its state the reminder's status. Without a user service manager
// a reminder waits in the preference store and is shown at the first start of
// the game after its time. Programs are started with an argument vector,
// never through a shell.
#include <string>
#include <vector>
#include "online/ReminderService.h"

namespace kv {
class PreferenceStore;
}

class DesktopReminders : public ReminderService {
public:
    static constexpr const char* kAppName = "Korvalis";
    static constexpr const char* kPendingKey = "pendingReminders";
    static constexpr const char* kUnitPrefix = "korvalis-reminder-";
    static constexpr const char* kPendingPrefix = "pending-";
    static constexpr const char* kChannelHint = "x-korvalis-channel";
    static constexpr int kBusTimeoutMs = 2000;

    // `prefs` keeps the waiting reminders; it outlives the service.
    explicit DesktopReminders(kv::PreferenceStore& prefs);

    void cancelAllDisplayed() override;
    void registerChannel(const ReminderChannel& channel) override;
    std::string send(const Reminder& reminder, const std::string& channel) override;
    ReminderStatus status(const std::string& id) override;
    std::string update(const std::string& id, const Reminder& reminder, const std::string& channel) override;
    // Shows the waiting reminders whose time has come and forgets them.
    void showDue() override;

    // Whether a user service manager runs for this session.
    static bool userManagerRuns();
    // The command that schedules `reminder` as the transient timer `unit`;
    // when it fires, `busctl` posts the notification.
    static std::vector<std::string> timerCommand(const std::string& unit, const Reminder& reminder,
                                                 const std::string& channel, const std::string& busctl);
    // Runs a program found on PATH with these arguments and waits for it; its
    // exit status, or -1 when it could not be started.
    static int run(const std::vector<std::string>& argv);

private:
    bool show(const std::string& title, const std::string& text, const std::string& channel);
    std::string scheduleTimer(const std::string& unit, const Reminder& reminder, const std::string& channel);
    std::string keep(const std::string& id, const Reminder& reminder, const std::string& channel);

    kv::PreferenceStore& prefs_;
    std::vector<unsigned> displayed_;  // what this run put on the screen
};
