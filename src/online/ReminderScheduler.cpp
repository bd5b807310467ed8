/*
 * Keeps two standing reminders scheduled and lets other code send single ones, all through one
 * replaceable service held in the game state. Each start reads the stored identifiers, moves or
 * resends the two reminders, and stores the identifiers that come back.
 */
#include "online/ReminderScheduler.h"
#include "online/TracedReminders.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameState.h"

namespace {
struct Reminders {
    std::shared_ptr<ReminderService> service = std::make_shared<TracedReminders>();
};
Reminder reminderIn(const std::string& title, const std::string& text, int hours) {
    return {title, text, std::chrono::hours(hours)};
}
}  // namespace

ReminderService& ReminderScheduler::service(kv::Runtime& rt) { return *gameState(rt).part<Reminders>().service; }

void ReminderScheduler::useService(kv::Runtime& rt, std::shared_ptr<ReminderService> s) {
    // Replacing the service drops this hold on the old one, so a reference taken earlier from
    // service() may dangle; fetch it again after this call.
    gameState(rt).part<Reminders>().service = s ? std::move(s) : std::make_shared<TracedReminders>();
}

ReminderChannel ReminderScheduler::channel() {
    return {kChannelId, kChannelName, kChannelDescription, kChannelImportance};
}

void ReminderScheduler::start() {
    ReminderService& s = service(runtime());
    s.showDue();
    s.cancelAllDisplayed();
    s.registerChannel(channel());
    const Reminder reminders[] = {reminderIn(kTitle, kText, kFirstHours), reminderIn(kTitle, kText, kSecondHours)};
    kv::PreferenceStore& prefs = runtime().prefs();
    // ids, keys and reminders are matched by index, so their order must agree.
    std::string* ids[] = {&identificador, &identificador2};
    const char* keys[] = {kFirstIdKey, kSecondIdKey};
    for (int i = 0; i < 2; ++i) {
        std::string& id = *ids[i];
        id = prefs.getString(keys[i]);
        // A reminder still waiting moves to its new time; one gone (or never sent) is sent again.
        id = !id.empty() && s.status(id) == ReminderStatus::Scheduled ? s.update(id, reminders[i], kChannelId)
                                                                      : s.send(reminders[i], kChannelId);
        // An update may return a new identifier, and a failed send returns an empty one. Storing
        // the empty one makes the next start send afresh.
        if (prefs.getString(keys[i]) != id) prefs.setString(keys[i], id);
    }
}

void ReminderScheduler::Offer(kv::Runtime& rt, const std::string& why) { service(rt).offer(why); }

// The identifier from send() is dropped, so repeated calls add reminders, and start() never moves
// them.
void ReminderScheduler::CustomReminder(kv::Runtime& rt, const std::string& title, const std::string& text, int hours) {
    ReminderService& s = service(rt);
    s.cancelAllDisplayed();
    s.registerChannel(channel());
    s.send(reminderIn(title, text, hours), kChannelId);
}
