#pragma once
// Game log (information and error lines) and the event trace. Every log line,
// named effect, scene load, tagged spawn/removal and store write becomes a
// trace event; tests read the in-memory copy, a run may also write JSON lines.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace kv {

struct TraceEvent {
    double t = 0;
    std::uint64_t frame = 0;
    std::string ev;
    nlohmann::json fields;  // the event's own fields (level/text, name, build, ...)
    std::string str(const char* key) const {
        auto it = fields.find(key);
        return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string{};
    }
};

class Trace {
public:
    static Trace& get();

    // Clock used to stamp events; the runtime installs its own.
    void setClock(std::function<double()> seconds, std::function<std::uint64_t()> frame);
    bool openFile(const std::string& path, std::string& error);
    void closeFile();
    void emit(const std::string& ev, nlohmann::json fields);

    // In-memory capture for tests; off unless asked for.
    void setCapture(bool on) { capture_ = on; }
    const std::vector<TraceEvent>& captured() const { return events_; }
    void clear() { events_.clear(); }
    std::vector<TraceEvent> ofKind(const std::string& ev) const;
    bool hasLog(const std::string& text) const;

    // Log lines also go to this sink (stderr in a window run); none by default.
    void setLogEcho(std::function<void(const std::string& level, const std::string& text)> echo) {
        echo_ = std::move(echo);
    }
    const std::function<void(const std::string&, const std::string&)>& logEcho() const { return echo_; }

private:
    std::function<double()> clock_;
    std::function<std::uint64_t()> frame_;
    std::unique_ptr<std::ofstream> file_;
    bool capture_ = false;
    std::vector<TraceEvent> events_;
    std::function<void(const std::string&, const std::string&)> echo_;
};

namespace Log {
void info(const std::string& text);
void error(const std::string& text);
}  // namespace Log

}  // namespace kv
