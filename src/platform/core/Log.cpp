/*
 * Stamps events with time and frame number and hands them to a JSON lines file, an in-memory list,
 * or both. A log line goes to the echo sink first and then becomes a "log" event, which hasLog()
 * looks for. Everything shares the one Trace, so a clock, file or capture flag set anywhere
 * applies to all callers.
 */
#include "platform/core/Log.h"
#include <cmath>

namespace kv {

Trace& Trace::get() {
    static Trace trace;
    return trace;
}

void Trace::setClock(std::function<double()> seconds, std::function<std::uint64_t()> frame) {
    clock_ = std::move(seconds);
    frame_ = std::move(frame);
}

bool Trace::openFile(const std::string& path, std::string& error) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*f) {
        error = "cannot write trace file " + path;
        return false;
    }
    // Replaced only after the new file opened, so a failure leaves the current trace file in use.
    file_ = std::move(f);
    return true;
}

void Trace::closeFile() { file_.reset(); }

void Trace::emit(const std::string& ev, nlohmann::json fields) {
    if (!file_ && !capture_) return;
    TraceEvent e{clock_ ? clock_() : 0.0, frame_ ? frame_() : 0, ev, std::move(fields)};
    if (file_) {
        // Microseconds are plenty, and spare readers the sums of 1/60 in the last digits.
        nlohmann::ordered_json line = {{"t", std::round(e.t * 1e6) / 1e6}, {"frame", e.frame}, {"ev", e.ev}};
        // Added after t, frame and ev; a field with one of those names overwrites its value.
        for (auto& [k, v] : e.fields.items()) line[k] = v;
        *file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_->flush();
    }
    // Last, because it moves the event away.
    if (capture_) events_.push_back(std::move(e));
}

std::vector<TraceEvent> Trace::ofKind(const std::string& ev) const {
    std::vector<TraceEvent> out;
    for (auto& e : events_)
        if (e.ev == ev) out.push_back(e);
    return out;
}

bool Trace::hasLog(const std::string& text) const {
    for (auto& e : events_)
        if (e.ev == "log" && e.str("text") == text) return true;
    return false;
}

namespace Log {
static void line(const char* level, const std::string& text) {
    auto& trace = Trace::get();
    if (trace.logEcho()) trace.logEcho()(level, text);
    trace.emit("log", {{"level", level}, {"text", text}});
}
void info(const std::string& text) { line("info", text); }
void error(const std::string& text) { line("error", text); }
}  // namespace Log

}  // namespace kv
