/*
 * Passes each request through one helper that emits a trace event; only the kind string tells the
 * requests apart.
 */
#include "platform/device/DesktopVibration.h"
#include "platform/core/Log.h"

namespace kv {

namespace {
void request(const char* kind) { Trace::get().emit("haptic", {{"kind", kind}}); }
}  // namespace

void DesktopVibration::prepare() { request("prepare"); }
void DesktopVibration::cancel() { request("cancel"); }
void DesktopVibration::vibrate() { request("vibrate"); }
void DesktopVibration::pop() { request("pop"); }
void DesktopVibration::peek() { request("peek"); }

}  // namespace kv
