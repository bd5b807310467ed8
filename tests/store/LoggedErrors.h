#pragma once
// The error lines the log got while `run` ran, as the trace keeps them.
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Log.h"

inline std::vector<std::string> loggedErrors(const std::function<void()>& run) {
    kv::Trace& trace = kv::Trace::get();
    trace.clear();
    trace.setCapture(true);
    run();
    std::vector<std::string> lines;
    for (const auto& e : trace.ofKind("log"))
        if (e.str("level") == "error") lines.push_back(e.str("text"));
    trace.setCapture(false);
    trace.clear();
    return lines;
}
