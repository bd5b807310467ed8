// A reminder due now reaches the desktop's notification service on the
// session bus with its title, text and channel, and is taken down again.
// A private bus and a stand-in for the service keep the real desktop out.
#include <gtest/gtest.h>
#include <dbus/dbus.h>
#include <signal.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "online/DesktopReminders.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace {

struct Seen {
    std::mutex lock;
    std::vector<std::string> calls;  // "Notify app|title|text|channel|urgency" or "Close id"
};

// Answers Notify with id 42 and records what it was sent, until told to stop.
void standIn(const std::string& address, Seen& seen, std::atomic<bool>& ready, std::atomic<bool>& stop) {
    DBusError err;
    dbus_error_init(&err);
    // A private connection belongs to this thread alone and is not shared with the code under
    // test, which opens its own in the same process.
    DBusConnection* c = dbus_connection_open_private(address.c_str(), &err);
    // A connection opened by address is not yet known to the bus; it has to register before it can
    // ask for a name.
    if (!c || !dbus_bus_register(c, &err)) return;
    dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
    // Set only after the name has been requested, because the test sends its reminder as soon as
    // it sees this.
    ready = true;
    while (!stop) {
        // Waits at most 50 ms for traffic, so a request to stop is noticed soon even when the bus
        // is quiet.
        dbus_connection_read_write(c, 50);
        // One read can bring in several messages, so the queue is emptied before waiting again.
        while (DBusMessage* m = dbus_connection_pop_message(c)) {
            std::string call;
            DBusMessage* reply = nullptr;
            if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                DBusMessageIter it;
                dbus_message_iter_init(m, &it);
                const char* s = nullptr;
                std::vector<std::string> strings;
                std::string channel;
                // Stays -1 when the call carries no urgency hint, which would then show in the
                // recorded text.
                int urgency = -1;
                // Walks the arguments by type. The strings arrive as application, icon, title and
                // text; the numbers and the list of actions are passed over, and the dictionary of
                // hints is opened below.
                do {
                    int type = dbus_message_iter_get_arg_type(&it);
                    if (type == DBUS_TYPE_STRING) {
                        dbus_message_iter_get_basic(&it, &s);
                        strings.push_back(s);
                    } else if (type == DBUS_TYPE_ARRAY && dbus_message_iter_get_element_type(&it) == DBUS_TYPE_DICT_ENTRY) {
                        DBusMessageIter hints;
                        dbus_message_iter_recurse(&it, &hints);
                        while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
                            DBusMessageIter entry, value;
                            dbus_message_iter_recurse(&hints, &entry);
                            const char* key = nullptr;
                            dbus_message_iter_get_basic(&entry, &key);
                            dbus_message_iter_next(&entry);
                            // Each hint's value is wrapped in a variant, so it takes one more step
                            // inwards before it can be read.
                            dbus_message_iter_recurse(&entry, &value);
                            if (std::string(key) == "urgency") {
                                // Urgency travels as a single byte, so it is read into a variable
                                // of that size and widened afterwards.
                                unsigned char u = 0;
                                dbus_message_iter_get_basic(&value, &u);
                                urgency = u;
                            } else if (std::string(key) == DesktopReminders::kChannelHint) {
                                dbus_message_iter_get_basic(&value, &s);
                                // The pointer refers to memory inside the message, so the text is
                                // copied before the message is released.
                                channel = s;
                            }
                            dbus_message_iter_next(&hints);
                        }
                    }
                } while (dbus_message_iter_next(&it));
                // The icon, strings[1], is left out of the record because the test makes no claim
                // about it.
                if (strings.size() == 4)
                    call = "Notify " + strings[0] + "|" + strings[2] + "|" + strings[3] + "|" + channel + "|" +
                           std::to_string(urgency);
                reply = dbus_message_new_method_return(m);
                // The sender has to remember this id and give it back when it takes the
                // notification down, which is how "Close 42" comes about.
                dbus_uint32_t id = 42;
                dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            } else if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "CloseNotification")) {
                dbus_uint32_t id = 0;
                dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                call = "Close " + std::to_string(id);
                reply = dbus_message_new_method_return(m);
            }
            // Other traffic, such as the bus's own signals, leaves both reply and call empty and
            // is dropped without an answer.
            if (reply) {
                dbus_connection_send(c, reply, nullptr);
                // Sending only queues the reply; flushing puts it on the wire now, so a caller
                // waiting for it is not held up.
                dbus_connection_flush(c);
                dbus_message_unref(reply);
            }
            if (!call.empty()) {
                std::lock_guard<std::mutex> g(seen.lock);
                seen.calls.push_back(call);
            }
            dbus_message_unref(m);
        }
    }
    // A private connection has to be closed explicitly before its last reference is given up.
    dbus_connection_close(c);
    dbus_connection_unref(c);
}

}  // namespace

TEST(DesktopNotify, AReminderDueNowIsShownWithItsChannelAndTakenDown) {
    // The daemon prints its address and then its process id, one per line. Because it forks into
    // the background, the pipe can be closed while the bus keeps running, and the id is kept to
    // end it later.
    FILE* p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    char line[512] = {};
    std::string address, pid;
    if (p && fgets(line, sizeof line, p)) address = line;
    if (p && fgets(line, sizeof line, p)) pid = line;
    if (p) pclose(p);
    if (address.empty() || pid.empty()) GTEST_SKIP() << "no dbus-daemon to run a private bus";
    address.erase(address.find_last_not_of("\n") + 1);
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv() may no longer hold the old value once setenv() has
    // replaced it.
    const std::string saved = old ? old : "";
    // Has to be in place before the reminders connect, since the session bus is found through this
    // variable.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

    Seen seen;
    std::atomic<bool> ready{false}, stop{false};
    std::thread service(standIn, address, std::ref(seen), std::ref(ready), std::ref(stop));
    for (int i = 0; i < 200 && !ready; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ready);

    kv::MemoryPreferenceStore prefs;
    DesktopReminders desk(prefs);
    // A delay of zero makes the reminder due at once, so it goes out during this call instead of
    // being kept for later.
    desk.send({"Hey Gunner!", "The Shields Factory is ready to be collected", std::chrono::seconds(0)}, "channel_id");
    desk.cancelAllDisplayed();
    stop = true;
    // After the join no other thread touches the recorded calls, so they can be compared below
    // without taking the lock.
    service.join();
    kill(std::stoi(pid), SIGTERM);
    // Puts the variable back as it was, including unset, so later tests in this process do not
    // look for a bus that has ended.
    if (old) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");

    EXPECT_EQ(seen.calls, (std::vector<std::string>{
                              "Notify Korvalis|Hey Gunner!|The Shields Factory is ready to be collected|channel_id|1",
                              "Close 42"}));
}
