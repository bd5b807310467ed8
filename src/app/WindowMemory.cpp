/*
 * Stores the window placement as one JSON object and reads it back field by field, with the
 * defaults standing in for what cannot be used.
 */
#include "app/WindowMemory.h"
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "platform/core/WholeFile.h"

namespace {

// Compared as long long before any narrowing: 4294967836 would become 540 as a 32-bit int. A
// fraction such as 540.0 is not an integer here and is refused.
bool sideFits(const nlohmann::json& v, int lo) {
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= WindowPlacement::kMaxSide;
}

}  // namespace

WindowPlacement WindowMemory::load(const std::string& dataDir) {
    WindowPlacement def;
    std::ifstream in(dataDir + "/" + kFileName);
    if (!in) return def;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off, so broken text comes back as a discarded value.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return def;
    WindowPlacement p;
    // A size is taken whole or not at all: a width without its height would stretch the frame.
    auto w = j.find("width"), h = j.find("height");
    if (w != j.end() && h != j.end() && sideFits(*w, WindowPlacement::kMinWidth) &&
        sideFits(*h, WindowPlacement::kMinHeight)) {
        p.width = w->get<int>();
        p.height = h->get<int>();
    }
    // Judged apart from the size, so a bad height still leaves the full-screen choice in force.
    if (auto f = j.find("fullscreen"); f != j.end() && f->is_boolean()) p.fullscreen = f->get<bool>();
    return p;
}

bool WindowMemory::save(const std::string& dataDir, const WindowPlacement& p, std::string& error) {
    const std::string text =
        nlohmann::json{{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}}.dump() + "\n";
    return kv::writeWholeFile(dataDir + "/" + kFileName, text, error);
}
