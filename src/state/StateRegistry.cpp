/*
 * Keeps a list of named fields whose reads and writes are closures, and turns text into typed
 * values for them. Each factory ties a value, or a pair of read and write functions, to one
 * parser, which serves both `accepts` and `write`, so the two agree on which text is valid. Text
 * that does not parse leaves the value untouched and skips the callback.
 */
#include "state/StateRegistry.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

void StateRegistry::add(StateField field) {
    // A name already present is replaced in its slot, so a holder that registers again leaves no
    // duplicate and no entry bound to its old references.
    for (auto& f : fields_)
        if (f.name == field.name) {
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

const StateField* StateRegistry::find(const std::string& name) const {
    // The result points into the vector: an add() that makes it grow invalidates the pointer.
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

nlohmann::json StateRegistry::dump() const {
    nlohmann::json out = nlohmann::json::object();
    for (auto& f : fields_) out[f.name] = f.read();
    return out;
}

bool StateRegistry::parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol reports overflow only through errno, hence the reset above. The limits matter where
    // long is wider than int: 2147483648 is refused there too. "12x" fails because `end` stops at
    // the x.
    if (errno || *end || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool StateRegistry::parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // strtof reads "inf" and "nan" as valid numbers, so isfinite is what refuses them.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool StateRegistry::parseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1") { out = true; return true; }
    if (text == "false" || text == "0") { out = false; return true; }
    return false;
}

namespace {
template <class T, class Parse>
StateField makeHeldField(std::string name, StateKind kind, std::function<T()> read, std::function<void(T)> write,
                         Parse parse) {
    StateField f;
    f.name = std::move(name);
    f.kind = kind;
    f.read = [read] { return nlohmann::json(read()); };
    f.accepts = [parse](const std::string& text) {
        // Parsing into a throwaway value tests the text without changing the field.
        T probe{};
        return parse(text, probe);
    };
    f.write = [write, parse](const std::string& text) {
        T parsed{};
        if (!parse(text, parsed)) return false;
        write(parsed);
        return true;
    };
    return f;
}
template <class T, class Parse>
StateField makeField(std::string name, StateKind kind, T& value, std::function<void()> afterWrite, Parse parse) {
    return makeHeldField<T>(
        std::move(name), kind, [&value] { return value; },
        [&value, afterWrite](T parsed) {
            // Assigned before the callback runs: it takes no argument, so it must find the new
            // value already in place.
            value = parsed;
            if (afterWrite) afterWrite();
        },
        parse);
}
}  // namespace

StateField StateField::integer(std::string name, StateKind kind, int& value, std::function<void()> afterWrite) {
    return makeField(std::move(name), kind, value, std::move(afterWrite), &StateRegistry::parseInt);
}
StateField StateField::integer(std::string name, StateKind kind, std::function<int()> read, std::function<void(int)> write) {
    return makeHeldField<int>(std::move(name), kind, std::move(read), std::move(write), &StateRegistry::parseInt);
}
StateField StateField::boolean(std::string name, StateKind kind, std::function<bool()> read, std::function<void(bool)> write) {
    return makeHeldField<bool>(std::move(name), kind, std::move(read), std::move(write), &StateRegistry::parseBool);
}
StateField StateField::real(std::string name, StateKind kind, float& value, std::function<void()> afterWrite) {
    return makeField(std::move(name), kind, value, std::move(afterWrite), &StateRegistry::parseFloat);
}
StateField StateField::boolean(std::string name, StateKind kind, bool& value, std::function<void()> afterWrite) {
    return makeField(std::move(name), kind, value, std::move(afterWrite), &StateRegistry::parseBool);
}
StateField StateField::text(std::string name, StateKind kind, std::string& value, std::function<void()> afterWrite) {
    // Any text is valid here, the empty one included.
    return makeField(std::move(name), kind, value, std::move(afterWrite),
                     [](const std::string& t, std::string& out) { out = t; return true; });
}
