/*
 * Records that the display must stay lit, traces the request and passes it on to a handler when
 * one is set.
 */
#include "platform/device/ScreenSleep.h"
#include "platform/core/Log.h"

namespace kv {

namespace {
bool g_keptAwake = false;
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void ScreenSleep::neverSleep() {
    g_keptAwake = true;
    Trace::get().emit("screen", {{"sleep", "never"}});
    // An empty std::function would throw when called.
    if (handler()) handler()();
}

bool ScreenSleep::keptAwake() { return g_keptAwake; }

void ScreenSleep::setHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace kv
