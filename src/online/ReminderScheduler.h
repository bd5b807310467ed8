#pragma once
// The reminders: at every start of its screen two reminders come back to the
// player a day and three days later (moved to the new times when they are
// still waiting), and any part of the game can ask for one with
// CustomReminder (a factory claim does). Their identifiers are kept in
// the preference store, so later starts move the waiting reminders instead of
// piling up new ones.
//
// The service defaults to the trace (headless runs and tests never reach the
// desktop); the game in a window installs the desktop's.
#include <memory>
#include <string>
#include "online/ReminderService.h"
#include "platform/core/Component.h"

class ReminderScheduler : public kv::Component {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kChannelName = "Notification channel";
    static constexpr int kChannelImportance = 3;  // default
    static constexpr const char* kChannelDescription = "Reminder notification";
    static constexpr const char* kTitle = "Hey gunner!";
    static constexpr const char* kText = "Our colonies need you to protect them!";
    static constexpr int kFirstHours = 24, kSecondHours = 72;
    // Preference keys of the two reminders' identifiers.
    static constexpr const char* kFirstIdKey = "identificador";
    static constexpr const char* kSecondIdKey = "identificador2";

    std::string identificador, identificador2;

    void start() override;

    static void CustomReminder(kv::Runtime& rt, const std::string& title, const std::string& text, int hours);
    // The player did something a reminder serves (bought a factory, shared): the device
    // may ask now whether it may remind, with `why`.
    static void Offer(kv::Runtime& rt, const std::string& why);
    static constexpr const char* kFactoryReason =
        "Allow notifications, and Korvalis tells you when your factory has a new batch ready.";
    static constexpr const char* kShareReason =
        "Allow notifications, and Korvalis tells you when your next share reward is ready.";

    // The game's reminders: on the trace until the session (or a test) gives another.
    static ReminderService& service(kv::Runtime& rt);
    // Null puts back the trace.
    static void useService(kv::Runtime& rt, std::shared_ptr<ReminderService> s);
    static ReminderChannel channel();
};
