/*
 * Works out whether the machine is online and keeps the answer fresh. A probe asks the network
 * manager over D-Bus first and falls back to the interface list only when that gives no answer.
 * The constructor makes the first probe itself, then a thread repeats it and stores the result in
 * an atomic that readers load without a lock. The mutex and condition variable serve only to stop
 * that thread promptly.
 */
#include "platform/device/DesktopReachability.h"
#include <dbus/dbus.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <chrono>
#include <map>

namespace kv {

namespace {
constexpr int kBusTimeoutMs = 500;  // a stuck bus must not hold the watch up
constexpr unsigned kConnectivityUnknown = 0, kConnectivityFull = 4;
constexpr const char* kManager = "org.freedesktop.NetworkManager";
constexpr const char* kManagerPath = "/org/freedesktop/NetworkManager";

// Reads one property of the network manager; false when it cannot be read.
bool readProperty(DBusConnection* bus, const char* name, int type, void* out) {
    DBusMessage* call = dbus_message_new_method_call(kManager, kManagerPath, "org.freedesktop.DBus.Properties", "Get");
    if (!call) return false;
    const char* iface = kManager;
    // D-Bus wants the address of each string pointer, hence the local iface.
    dbus_message_append_args(call, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusError err;
    dbus_error_init(&err);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kBusTimeoutMs, &err);
    dbus_message_unref(call);
    bool ok = false;
    if (reply) {
        DBusMessageIter it, variant;
        // The Get call wraps its value in a variant, so the reader steps inside and checks the
        // type before anything is written to out.
        if (dbus_message_iter_init(reply, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
            dbus_message_iter_recurse(&it, &variant);
            if (dbus_message_iter_get_arg_type(&variant) == type) {
                dbus_message_iter_get_basic(&variant, out);
                ok = true;
            }
        }
        dbus_message_unref(reply);
    }
    dbus_error_free(&err);
    return ok;
}

std::optional<Reachability> askNetworkManager() {
    // A static, so it runs once and before the first connection; probes come from both the
    // constructing thread and the watch thread.
    static const bool threadsReady = dbus_threads_init_default();
    (void)threadsReady;
    DBusError err;
    dbus_error_init(&err);
    // A private connection, so a lost bus never ends the game (the shared one would).
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SYSTEM, &err);
    dbus_error_free(&err);
    if (!bus) return std::nullopt;
    // D-Bus turns exit-on-disconnect on for bus connections by default, so it has to be switched
    // off here.
    dbus_connection_set_exit_on_disconnect(bus, false);
    std::optional<Reachability> answer;
    dbus_uint32_t connectivity = kConnectivityUnknown;
    if (readProperty(bus, "Connectivity", DBUS_TYPE_UINT32, &connectivity)) {
        const char* type = "";
        readProperty(bus, "PrimaryConnectionType", DBUS_TYPE_STRING, &type);
        answer = DesktopReachability::fromNetworkManager(connectivity, type ? type : "");
    }
    // A private connection must be closed by its owner before the last reference is dropped.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return answer;
}

std::vector<DesktopReachability::Interface> listInterfaces() {
    std::map<std::string, DesktopReachability::Interface> byName;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return {};
    for (ifaddrs* a = all; a; a = a->ifa_next) {
        // The system lists an interface once per address, so entries with the same name are
        // merged: one IPv4 and one IPv6 entry for eth0 become a single Interface.
        auto& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        i.up = i.up || (a->ifa_flags & IFF_UP);
        i.running = i.running || (a->ifa_flags & IFF_RUNNING);
        i.loopback = i.loopback || (a->ifa_flags & IFF_LOOPBACK);
        // The address may be null, and entries of other families do not count as having an
        // address.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)) i.hasAddress = true;
    }
    freeifaddrs(all);
    std::vector<DesktopReachability::Interface> list;
    for (auto& [name, i] : byName) list.push_back(i);
    return list;
}
}  // namespace

std::optional<Reachability> DesktopReachability::fromNetworkManager(unsigned connectivity,
                                                                    const std::string& primaryType) {
    // No answer, rather than "not reachable", so that probe goes on to the interfaces.
    if (connectivity == kConnectivityUnknown) return std::nullopt;
    if (connectivity != kConnectivityFull) return Reachability::NotReachable;  // none, a captive portal, no way out
    // State 4 with "gsm" gives carrier data; 4 with "802-11-wireless", or with an empty type,
    // gives the local network.
    const bool mobile = primaryType == "gsm" || primaryType == "cdma" || primaryType == "bluetooth";
    return mobile ? Reachability::ReachableViaCarrierData : Reachability::ReachableViaLocalNetwork;
}

// One usable interface is enough, and an empty list means not reachable. This path cannot tell
// carrier data apart.
Reachability DesktopReachability::fromInterfaces(const std::vector<Interface>& interfaces) {
    for (const auto& i : interfaces)
        if (i.up && i.running && !i.loopback && i.hasAddress) return Reachability::ReachableViaLocalNetwork;
    return Reachability::NotReachable;
}

Reachability DesktopReachability::probe() {
    if (auto r = askNetworkManager()) return *r;
    return fromInterfaces(listInterfaces());
}

// The first probe runs on the caller's thread, so current() has a real answer at once, though
// construction can wait on the bus. thread_ is declared last, so everything watch uses exists
// before it starts.
DesktopReachability::DesktopReachability() : value_(probe()), thread_([this] { watch(); }) {}

DesktopReachability::~DesktopReachability() {
    {
        // Setting the flag under the mutex keeps it from slipping in between the watcher's check
        // and its sleep, which would lose the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // May wait for a probe already under way to finish.
    thread_.join();
}

void DesktopReachability::watch() {
    std::unique_lock lock(mutex_);
    // The wait gives false when the second has passed, which means probe again, and true as soon
    // as stopping_ is set, which ends the loop.
    while (!wake_.wait_for(lock, std::chrono::duration<double>(kProbeSeconds), [this] { return stopping_; })) {
        // Unlocked while probing, so the destructor can set stopping_ without waiting for a slow
        // bus.
        lock.unlock();
        value_.store(probe());
        lock.lock();
    }
}

}  // namespace kv
