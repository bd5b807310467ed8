/*
 * Holds the one installed clipboard, starting with a TraceClipboard built on first use.
 */
#include "platform/device/Clipboard.h"
#include "platform/core/Log.h"

namespace kv {

namespace {
std::unique_ptr<Clipboard>& service() {
    static std::unique_ptr<Clipboard> s = std::make_unique<TraceClipboard>();
    return s;
}
}  // namespace

Clipboard& Clipboard::get() { return *service(); }

// Null brings back a TraceClipboard. The old service is destroyed, so references from get() must
// not be kept across this.
void Clipboard::install(std::unique_ptr<Clipboard> s) { service() = s ? std::move(s) : std::make_unique<TraceClipboard>(); }

bool TraceClipboard::copy(const std::string& text) {
    Trace::get().emit("clipboard", {{"text", text}});
    return true;
}

}  // namespace kv
