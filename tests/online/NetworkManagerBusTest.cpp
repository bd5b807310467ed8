// The desktop's reachability read from a network manager on a bus: a bus
// daemon of the test's own stands in for the system bus, with a stand-in
// manager that answers the two properties the game reads.
#include <gtest/gtest.h>
#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include "platform/device/DesktopReachability.h"

namespace {

// A private bus daemon, stopped with the test.
class TestBus {
public:
    // Starts the daemon as a child process and reads the address it prints through a pipe. If the
    // pipe, the fork or the program fails, address stays empty, which the test checks first.
    TestBus() {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child's standard output becomes the pipe, and --print-address=1 names that same
            // descriptor.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
            // Reached when the program could not be started. _exit leaves without running the test
            // program's own exit handlers in the child.
            _exit(127);
        }
        // The parent gives up its writing end; otherwise a child that died early would never show
        // as end of file, and the read below would block.
        close(out[1]);
        char buf[512] = {};
        std::size_t got = 0;
        // One byte at a time up to the line's end, because the daemon keeps its output open and
        // waiting for end of file would hang. At most 511 bytes are taken, leaving room for the
        // terminator.
        while (got < sizeof buf - 1) {
            ssize_t n = read(out[0], buf + got, 1);
            if (n <= 0 || buf[got] == '\n') break;
            ++got;
        }
        buf[got] = 0;
        close(out[0]);
        address = buf;
    }
    ~TestBus() {
        // With pid_ still -1, kill would signal every process this user may signal, hence the test
        // for a real child.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::string address;

private:
    pid_t pid_ = -1;
};

// Answers Properties.Get for Connectivity and PrimaryConnectionType.
class FakeNetworkManager {
public:
    // Connects, registers and claims the manager's name, stopping at the first step that fails.
    // ready means all three worked, and only then does the thread start; from there until the join
    // the connection is left to that thread.
    FakeNetworkManager(const std::string& address, dbus_uint32_t connectivity, std::string type)
        : connectivity_(connectivity), type_(std::move(type)) {
        DBusError err;
        dbus_error_init(&err);
        // A private connection, since libdbus does not let a shared one be closed as the
        // destructor does.
        bus_ = dbus_connection_open_private(address.c_str(), &err);
        if (bus_ && dbus_bus_register(bus_, &err) &&
            dbus_bus_request_name(bus_, "org.freedesktop.NetworkManager", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            ready = true;
        dbus_error_free(&err);
        if (ready) thread_ = std::thread([this] { serve(); });
    }
    ~FakeNetworkManager() {
        // serve() looks at the flag at least about every 20 ms when idle, so the join is short.
        // The bus is used again only after it.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (bus_) {
            // Given back in a round trip, so the next case's manager finds the name free.
            if (ready) dbus_bus_release_name(bus_, "org.freedesktop.NetworkManager", nullptr);
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    bool ready = false;

private:
    void serve() {
        // Waits up to 20 ms for traffic and returns false once disconnected. It only fills the
        // queue, so the inner loop has to take out everything that arrived.
        while (!stop_ && dbus_connection_read_write(bus_, 20)) {
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.DBus.Properties", "Get")) answer(m);
                dbus_message_unref(m);
            }
        }
    }
    void answer(DBusMessage* call) {
        const char *iface = "", *name = "";
        dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter it, variant;
        dbus_message_iter_init_append(reply, &it);
        // Properties.Get returns a variant, whose signature must match the value put in: "u" for
        // the number, "s" for the text. Any property other than Connectivity gets the type text.
        if (std::strcmp(name, "Connectivity") == 0) {
            dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &variant);
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &connectivity_);
        } else {
            const char* t = type_.c_str();
            dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "s", &variant);
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &t);
        }
        dbus_message_iter_close_container(&it, &variant);
        dbus_connection_send(bus_, reply, nullptr);
        // Sending only queues the reply; the flush writes it out at once.
        dbus_connection_flush(bus_);
        dbus_message_unref(reply);
    }
    DBusConnection* bus_ = nullptr;
    dbus_uint32_t connectivity_;
    std::string type_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

TEST(NetworkManagerBus, TheManagersStateIsReadOverTheBus) {
    TestBus bus;
    ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start";
    const char* old = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address.c_str(), 1);
    using kv::Reachability;
    struct Case {
        dbus_uint32_t connectivity;
        const char* type;
        Reachability expected;
    };
    // The connectivity decides before the type does: 2 with a wired connection is still not
    // reachable, while 4 lets the type choose between local network and carrier data.
    const Case cases[] = {
        {4, "802-11-wireless", Reachability::ReachableViaLocalNetwork},
        {4, "gsm", Reachability::ReachableViaCarrierData},
        {1, "", Reachability::NotReachable},
        {2, "802-3-ethernet", Reachability::NotReachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connectivity);
        // Lives for one case. The name is claimed without queueing, so a manager left over from
        // the case before would leave ready false.
        FakeNetworkManager manager(bus.address, c.connectivity, c.type);
        ASSERT_TRUE(manager.ready);
        EXPECT_EQ(kv::DesktopReachability::probe(), c.expected);
    }
    // With nobody on the bus the interfaces answer: the probe neither hangs nor fails.
    const Reachability fallback = kv::DesktopReachability::probe();
    EXPECT_TRUE(fallback == Reachability::NotReachable || fallback == Reachability::ReachableViaLocalNetwork);
    // A variable that was unset is removed again, not left behind as an empty one.
    if (old) setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
    else unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}
