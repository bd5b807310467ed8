#pragma once
// The desktop's reachability: the network manager's connectivity state over
// the system bus where it runs, otherwise whether an interface other than
// loopback is up and running with an address. Probed once at construction and
// then every second on a thread of its own, so asking costs nothing.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "platform/device/Reachability.h"

namespace kv {

class DesktopReachability : public NetworkReachability {
public:
    static constexpr double kProbeSeconds = 1.0;

    DesktopReachability();
    ~DesktopReachability() override;
    Reachability current() const override { return value_.load(); }

    // One probe, as the thread makes it.
    static Reachability probe();

    // The network manager's answer: its connectivity state (4 is full) and the
    // type of its primary connection ("gsm", "802-11-wireless", ...); nullopt
    // when it does not run or does not know.
    static std::optional<Reachability> fromNetworkManager(unsigned connectivity, const std::string& primaryType);

    struct Interface {
        std::string name;
        bool up = false, running = false, loopback = false, hasAddress = false;
    };
    static Reachability fromInterfaces(const std::vector<Interface>& interfaces);

private:
    void watch();
    std::atomic<Reachability> value_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kv
