/*
 * Answers reminder requests from memory and writes each one to the trace. send() issues an
 * identifier and records it in scheduled_, which status() later consults; no timer runs, so
 * nothing becomes Delivered.
 */
#include "online/TracedReminders.h"
#include "platform/core/Log.h"

namespace {
nlohmann::json fieldsOf(const Reminder& r, const std::string& channel) {
    // The delay is given in both units: 5400 seconds is also 1.5 hours.
    return {{"channel", channel},
            {"title", r.title},
            {"text", r.text},
            {"seconds", r.delay.count()},
            {"hours", static_cast<double>(r.delay.count()) / 3600.0}};
}

void emit(const char* request, nlohmann::json fields) {
    // Set here, so that every event names its request whatever fields the caller built.
    fields["request"] = request;
    kv::Trace::get().emit("reminder", std::move(fields));
}
}  // namespace

void TracedReminders::cancelAllDisplayed() { emit("cancel-displayed", nlohmann::json::object()); }

void TracedReminders::registerChannel(const ReminderChannel& c) {
    emit("channel", {{"channel", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
}

std::string TracedReminders::send(const Reminder& r, const std::string& channel) {
    // Numbers count up from 1 within this object, so no identifier repeats: "reminder-1", then
    // "reminder-2".
    std::string id = "reminder-" + std::to_string(next_++);
    scheduled_.insert(id);
    auto f = fieldsOf(r, channel);
    f["id"] = id;
    emit("send", std::move(f));
    return id;
}

ReminderStatus TracedReminders::status(const std::string& id) {
    ReminderStatus s = scheduled_.count(id) ? ReminderStatus::Scheduled : ReminderStatus::Unknown;
    emit("status", {{"id", id}, {"status", s == ReminderStatus::Scheduled ? "scheduled" : "unknown"}});
    return s;
}

std::string TracedReminders::update(const std::string& id, const Reminder& r, const std::string& channel) {
    auto f = fieldsOf(r, channel);
    f["id"] = id;
    emit("update", std::move(f));
    // The identifier is neither checked nor added to scheduled_, so status() answers the same
    // before and after an update.
    return id;
}
