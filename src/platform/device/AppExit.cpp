/*
 * Keeps one process-wide exit flag that stays set until reset, and puts each request on the trace.
 */
#include "platform/device/AppExit.h"
#include "platform/core/Log.h"

namespace kv {

namespace {
bool g_requested = false;
}  // namespace

void AppExit::request() {
    g_requested = true;
    Trace::get().emit("app", {{"exit", "requested"}});
}

bool AppExit::requested() { return g_requested; }

void AppExit::reset() { g_requested = false; }

}  // namespace kv
