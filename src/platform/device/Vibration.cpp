/*
 * Holds the process's one vibration service, made on first use as the desktop one; install()
 * destroys the previous service, so references from get() expire.
 */
#include "platform/device/Vibration.h"
#include "platform/device/DesktopVibration.h"

namespace kv {

namespace {
std::unique_ptr<Vibration>& service() {
    static std::unique_ptr<Vibration> s = std::make_unique<DesktopVibration>();
    return s;
}
}  // namespace

Vibration& Vibration::get() { return *service(); }

void Vibration::install(std::unique_ptr<Vibration> s) {
    service() = s ? std::move(s) : std::make_unique<DesktopVibration>();
}

}  // namespace kv
