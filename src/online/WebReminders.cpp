/*
 * Passes reminder requests to a JavaScript object on the page and turns its numeric answers into
 * the service's identifiers and statuses. Without that object, sending yields an empty identifier,
 * status is Unknown, and the other calls do nothing.
 */
#include "online/WebReminders.h"
#include <emscripten.h>

// The page's half (web/shell.html): Module.korvalisReminders.
std::string WebReminders::send(const Reminder& reminder, const std::string& channel) {
    // The delay crosses as a double in seconds and is multiplied by 1000 in the script: 24 hours
    // is 86400, passed on as 86400000.
    const int id = EM_ASM_INT(
        {
            const r = Module.korvalisReminders;
            return r ? r.schedule(UTF8ToString($0), UTF8ToString($1), $2 * 1000) : 0;
        },
        reminder.title.c_str(), reminder.text.c_str(), static_cast<double>(reminder.delay.count()));
    return id > 0 ? "web-" + std::to_string(id) : std::string();
}

namespace {
// Undoes the prefix send() adds: "web-7" gives 7, and an identifier without the prefix gives 0.
int numberOf(const std::string& id) {
    return id.rfind("web-", 0) == 0 ? std::atoi(id.c_str() + 4) : 0;
}
}  // namespace

ReminderStatus WebReminders::status(const std::string& id) {
    const int state = EM_ASM_INT(
        {
            const r = Module.korvalisReminders;
            return r ? r.state($0) : 0;
        },
        numberOf(id));
    return state == 1 ? ReminderStatus::Scheduled : state == 2 ? ReminderStatus::Delivered : ReminderStatus::Unknown;
}

std::string WebReminders::update(const std::string& id, const Reminder& reminder, const std::string& channel) {
    // The old reminder is cancelled first so that both cannot fire. The caller must keep the
    // returned identifier; if sending fails, it is empty and the old reminder is already
    // cancelled.
    EM_ASM({ if (Module.korvalisReminders) Module.korvalisReminders.cancel($0); }, numberOf(id));
    return send(reminder, channel);
}

void WebReminders::cancelAllDisplayed() {
    EM_ASM({ if (Module.korvalisReminders) Module.korvalisReminders.closeShown(); });
}

void WebReminders::offer(const std::string& why) {
    EM_ASM({ if (Module.korvalisReminders) Module.korvalisReminders.offer(UTF8ToString($0)); }, why.c_str());
}
