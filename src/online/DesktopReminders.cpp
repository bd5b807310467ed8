/*
 * Delivers a reminder by one of three routes, chosen in send: at once over D-Bus, as a systemd
 * user timer, or as an entry of a JSON list in the preference store that showDue works through
 * later. The identifier's prefix records the route, and status and update branch on it alone.
 * displayed_ collects the ids of notifications shown by this process so that cancelAllDisplayed
 * can close them; those a timer posts through busctl are not among them. Bus calls and started
 * programs are waited for, so these methods block their caller.
 */
#include "online/DesktopReminders.h"
#include <dbus/dbus.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

extern char** environ;

namespace {

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kBusPath = "/org/freedesktop/Notifications";
// show passes its address as a D-Bus byte, so the type has to stay one byte wide.
constexpr unsigned char kNormalUrgency = 1;

// Wall-clock time, because due times are stored and compared again in a later run, where a steady
// clock's values would mean nothing.
std::int64_t epochNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Gives 16 hexadecimal digits, 64 random bits. isReminderUnit accepts no other characters after
// the prefix, so a wider alphabet here would make status and update disown their own timers.
std::string randomSuffix() {
    std::random_device dev;
    std::uniform_int_distribution<unsigned> nibble(0, 15);
    std::string s;
    for (int i = 0; i < 16; ++i) s += "0123456789abcdef"[nibble(dev)];
    return s;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A unit name the reminders made: the prefix and hexadecimal digits only, so
// an identifier read back from the store can never become an option or a path.
bool isReminderUnit(const std::string& id) {
    if (!startsWith(id, DesktopReminders::kUnitPrefix)) return false;
    const std::string rest = id.substr(std::string(DesktopReminders::kUnitPrefix).size());
    if (rest.empty()) return false;
    for (char c : rest)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A program on PATH, as an absolute path; empty if there is none.
std::string onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        std::string candidate = dirs.substr(from, to - from) + "/" + program;
        // An empty entry, as in the middle of "/usr/bin::/bin", has to equal to from and is
        // skipped; it would otherwise be tried as a program in the root directory.
        if (to > from && access(candidate.c_str(), X_OK) == 0) return candidate;
        from = to + 1;
    }
    return {};
}

// A field of a stored reminder; what is not there, or not of its kind, reads empty.
std::string textOf(const nlohmann::json& item, const char* key) {
    // A missing key and an item that is no object both end up at item.end(), so one test covers
    // them. The type is checked before get, which would throw on a mismatch.
    auto it = item.is_object() ? item.find(key) : item.end();
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string{};
}
// A missing or non-integer due time reads as 0, long past, so showDue shows such an entry at its
// next run instead of keeping it forever.
std::int64_t dueOf(const nlohmann::json& item) {
    auto it = item.is_object() ? item.find("due") : item.end();
    return it != item.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

nlohmann::json readPending(const kv::PreferenceStore& prefs) {
    // With exceptions turned off, text that does not parse gives a discarded value. That is not an
    // array either, so damaged storage reads as an empty list.
    auto list = nlohmann::json::parse(prefs.getString(DesktopReminders::kPendingKey, "[]"), nullptr, false);
    return list.is_array() ? list : nlohmann::json::array();
}

// Adds one key and variant pair to an open a{sv} array. value points to the value itself, which
// for a string means a pointer to the char pointer. The containers must be closed in the reverse
// order of opening.
void appendHint(DBusMessageIter& hints, const char* key, int type, const void* value) {
    // The D-Bus type codes are characters, so the variant's signature is the code and a
    // terminator: DBUS_TYPE_BYTE gives "y".
    const char signature[2] = {static_cast<char>(type), 0};
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&hints, &entry);
}

// The session bus, shared for the process; null (and a log line) without one.
DBusConnection* sessionBus() {
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &err);
    if (!bus) {
        kv::Log::info(std::string("No notification service: ") + (err.message ? err.message : "no session bus"));
        dbus_error_free(&err);
        return nullptr;
    }
    // The game goes on if the bus goes away.
    dbus_connection_set_exit_on_disconnect(bus, false);
    return bus;
}

// Sends a call and waits for its reply; null on failure (logged).
DBusMessage* call(DBusConnection* bus, DBusMessage* msg) {
    DBusError err;
    dbus_error_init(&err);
    // Blocks for at most kBusTimeoutMs, 2 seconds. An error reply from the service also comes back
    // as null with err filled in.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, msg, DesktopReminders::kBusTimeoutMs, &err);
    // The message is released whether or not a reply came, so callers must not use it afterwards;
    // a returned reply is theirs to release.
    dbus_message_unref(msg);
    if (!reply) {
        kv::Log::info(std::string("Notification not shown: ") + (err.message ? err.message : "no reply"));
        dbus_error_free(&err);
    }
    return reply;
}

}  // namespace

DesktopReminders::DesktopReminders(kv::PreferenceStore& prefs) : prefs_(prefs) {}

bool DesktopReminders::userManagerRuns() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir) return false;
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception, and send
    // then falls back to the stored list.
    return std::filesystem::exists(std::filesystem::path(runtimeDir) / "systemd" / "private", ec);
}

int DesktopReminders::run(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::vector<char*> argv;
    // posix_spawnp wants non-const pointers but leaves the strings alone. They point into args,
    // which outlives the call.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    // The child gets /dev/null for its standard streams, so its messages stay out of the game's
    // output and it cannot wait for input.
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&io, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only then is it repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal has no exit status and counts as -1, like one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Builds as text the same Notify call that show sends directly, so a change to the arguments or
// hints of one belongs in the other. --collect lets systemd drop the unit even after a failure,
// and AccuracySec=1s replaces the default accuracy of one minute.
std::vector<std::string> DesktopReminders::timerCommand(const std::string& unit, const Reminder& r,
                                                        const std::string& channel, const std::string& busctl) {
    // A delay of zero or less becomes 1, so the timer always lies ahead.
    const long long seconds = std::max<long long>(1, r.delay.count());
    // The values after the signature follow it in order: s the application, u 0, s the empty icon,
    // s title, s text, as with a count of 0, then a{sv} with a count of 2. Each of the two hints
    // is a key, a type and a value, such as urgency, y, 1. The final i is -1. Another hint needs
    // the count raised too.
    return {"systemd-run", "--user", "--quiet", "--collect",
            "--unit=" + unit,
            "--on-active=" + std::to_string(seconds) + "s",
            "--timer-property=AccuracySec=1s",
            "--description=" + std::string(kAppName) + " reminder",
            busctl, "--user", "call", kBusName, kBusPath, kBusName, "Notify", "susssasa{sv}i",
            kAppName, "0", "", r.title, r.text, "0",
            "2", "urgency", "y", std::to_string(kNormalUrgency), kChannelHint, "s", channel,
            "-1"};
}

// The arguments must be appended in the order Notify declares, susssasa{sv}i. True means that the
// service answered.
bool DesktopReminders::show(const std::string& title, const std::string& text, const std::string& channel) {
    DBusConnection* bus = sessionBus();
    if (!bus) return false;
    DBusMessage* msg = dbus_message_new_method_call(kBusName, kBusPath, kBusName, "Notify");
    if (!msg) return false;
    // libdbus takes the address of each value, for a string the address of a char pointer, so each
    // one needs a named variable.
    const char* app = kAppName;
    const char* icon = "";
    const char* summary = title.c_str();
    const char* body = text.c_str();
    const char* channelId = channel.c_str();
    // 0 asks for a new notification instead of replacing one; the timeout of -1 leaves the display
    // time to the service.
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(msg, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // There are no actions, but the empty array must still be sent for the message to match the
    // signature.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    appendHint(hints, "urgency", DBUS_TYPE_BYTE, &kNormalUrgency);
    appendHint(hints, kChannelHint, DBUS_TYPE_STRING, &channelId);
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    DBusMessage* reply = call(bus, msg);
    if (!reply) return false;
    dbus_uint32_t id = 0;
    // The id is needed only for closing. A reply without one still counts as shown, but
    // cancelAllDisplayed cannot reach that notification.
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) displayed_.push_back(id);
    dbus_message_unref(reply);
    return true;
}

void DesktopReminders::cancelAllDisplayed() {
    // Leaves before sessionBus, so a run that has shown nothing opens no connection here.
    if (displayed_.empty()) return;
    DBusConnection* bus = sessionBus();
    for (dbus_uint32_t id : displayed_) {
        if (!bus) break;
        DBusMessage* msg = dbus_message_new_method_call(kBusName, kBusPath, kBusName, "CloseNotification");
        if (!msg) break;
        dbus_message_append_args(msg, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        if (DBusMessage* reply = call(bus, msg)) dbus_message_unref(reply);
    }
    // The list is emptied even when closing failed, so each id is tried at most once.
    displayed_.clear();
}

// The desktop has no channels: the channel travels as a hint of each notification.
void DesktopReminders::registerChannel(const ReminderChannel&) {}

// Returns the unit name, or an empty string when busctl is missing or systemd-run fails. busctl is
// looked up now because the caller can still choose another route; once the timer fires it no
// longer can.
std::string DesktopReminders::scheduleTimer(const std::string& unit, const Reminder& r, const std::string& channel) {
    const std::string busctl = onPath("busctl");
    if (busctl.empty() || run(timerCommand(unit, r, channel, busctl)) != 0) return {};
    return unit;
}

// Stores the reminder under id, replacing an entry with the same id, so it serves both a new
// reminder from send and a change from update. An empty result means the write failed.
std::string DesktopReminders::keep(const std::string& id, const Reminder& r, const std::string& channel) {
    nlohmann::json list = readPending(prefs_);
    nlohmann::json kept = nlohmann::json::array();
    for (auto& item : list)
        if (textOf(item, "id") != id) kept.push_back(item);
    // The due time is absolute: at second 1000 a delay of 600 is stored as 1600, so time passed
    // while the game is closed counts.
    kept.push_back({{"id", id}, {"title", r.title}, {"text", r.text}, {"channel", channel},
                    {"due", epochNow() + r.delay.count()}});
    prefs_.setString(kPendingKey, kept.dump());
    return prefs_.lastWriteOk() ? id : std::string{};
}

std::string DesktopReminders::send(const Reminder& r, const std::string& channel) {
    // A reminder shown at once returns an empty identifier, as there is nothing left to query or
    // change.
    if (r.delay.count() <= 0) {
        show(r.title, r.text, channel);
        return {};
    }
    if (userManagerRuns()) {
        std::string unit = scheduleTimer(kUnitPrefix + randomSuffix(), r, channel);
        if (!unit.empty()) return unit;
        kv::Log::info("The service manager took no reminder; it waits for the next start");
    }
    return keep(kPendingPrefix + randomSuffix(), r, channel);
}

ReminderStatus DesktopReminders::status(const std::string& id) {
    // is-active exits with 0 while the timer is waiting. Any other result, including -1 when
    // systemctl could not be run, reads as delivered.
    if (isReminderUnit(id))
        return run({"systemctl", "--user", "--quiet", "is-active", id + ".timer"}) == 0 ? ReminderStatus::Scheduled
                                                                                       : ReminderStatus::Delivered;
    if (startsWith(id, kPendingPrefix)) {
        for (auto& item : readPending(prefs_))
            if (textOf(item, "id") == id) return ReminderStatus::Scheduled;
        // showDue takes an entry off the list when its time has come, so an absent one counts as
        // delivered.
        return ReminderStatus::Delivered;
    }
    return ReminderStatus::Unknown;
}

std::string DesktopReminders::update(const std::string& id, const Reminder& r, const std::string& channel) {
    if (isReminderUnit(id)) {
        // The old timer and its service have to go first, since systemd-run refuses a unit name
        // still in use. The result is ignored because a timer that has fired may already be gone.
        run({"systemctl", "--user", "--quiet", "stop", id + ".timer", id + ".service"});
        std::string unit = scheduleTimer(id, r, channel);
        // When the timer cannot be set again, send may return a different identifier, so callers
        // must keep the returned one.
        return unit.empty() ? send(r, channel) : unit;
    }
    // A stored reminder stays on the list, even if a service manager is running by now.
    if (startsWith(id, kPendingPrefix)) return keep(id, r, channel);
    return send(r, channel);
}

void DesktopReminders::showDue() {
    nlohmann::json list = readPending(prefs_);
    if (list.empty()) return;
    const std::int64_t now = epochNow();
    nlohmann::json waiting = nlohmann::json::array();
    for (auto& item : list) {
        // Entries that are not objects are left out of waiting, so the write at the end removes
        // them.
        if (!item.is_object()) continue;
        if (dueOf(item) > now) {
            waiting.push_back(item);
            continue;
        }
        show(textOf(item, "title"), textOf(item, "text"), textOf(item, "channel"));
    }
    // The sizes differ only if something was shown or dropped: three entries with one due leave
    // two. Otherwise the store is not written.
    if (waiting.size() != list.size()) prefs_.setString(kPendingKey, waiting.dump());
}
