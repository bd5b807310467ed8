/*
 * Holds the one installed reachability service, a FixedReachability until another is installed.
 * Installing null restores that default, and replacing a service destroys it.
 */
#include "platform/device/Reachability.h"

namespace kv {

namespace {
std::unique_ptr<NetworkReachability>& service() {
    static std::unique_ptr<NetworkReachability> s = std::make_unique<FixedReachability>();
    return s;
}
}  // namespace

NetworkReachability& NetworkReachability::get() { return *service(); }

void NetworkReachability::install(std::unique_ptr<NetworkReachability> s) {
    service() = s ? std::move(s) : std::make_unique<FixedReachability>();
}

}  // namespace kv
