#pragma once
// Whether the device can reach the internet, and how. The game asks every
// frame, so the answer must be cheap: a desktop service keeps it fresh on a
// thread of its own. A fixed service answers what it was told (headless runs,
// --offline, tests).
#include <atomic>
#include <memory>

namespace kv {

enum class Reachability {
    NotReachable = 0,
    ReachableViaCarrierData = 1,
    ReachableViaLocalNetwork = 2,
};

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual Reachability current() const = 0;

    // The service of this process: a fixed "reachable by local network" until
    // the game installs another.
    static NetworkReachability& get();
    // Replaces it; nullptr puts the fixed online answer back.
    static void install(std::unique_ptr<NetworkReachability> service);
};

class FixedReachability : public NetworkReachability {
public:
    explicit FixedReachability(Reachability r = Reachability::ReachableViaLocalNetwork) : value_(r) {}
    Reachability current() const override { return value_.load(); }
    void set(Reachability r) { value_.store(r); }

private:
    std::atomic<Reachability> value_;
};

}  // namespace kv
