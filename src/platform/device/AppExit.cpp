/*
 * Keeps one process-wide flag for ending the run; it stays set until reset.
 */
#include "platform/device/AppExit.h"
#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kv {

namespace {
bool g_requested = false;
}  // namespace

void AppExit::request() {
    g_requested = true;
    Trace::get().emit("app", {{"exit", "requested"}});
}

// A missing document object is how a web build tells Node from a page; native builds may quit.
bool AppExit::offered() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return typeof document === 'undefined' ? 1 : 0; }) != 0;  // Node's runner is a process
#else
    return true;
#endif
}

bool AppExit::requested() { return g_requested; }

void AppExit::reset() { g_requested = false; }

}  // namespace kv
