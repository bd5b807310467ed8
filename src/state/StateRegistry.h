#pragma once
// Names one game's persistent and cross-scene values so the command line can
// set them before a scene loads (--set NAME=VALUE) and print them at exit
// (--dump-state). Each GameState has one; holders register their fields at boot.
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

enum class StateKind { ProgressField, CrossScene };

struct StateField {
    std::string name;
    StateKind kind = StateKind::CrossScene;
    std::function<nlohmann::json()> read;
    // Parses and applies a value; false when the text is not a valid value.
    std::function<bool(const std::string& text)> write;
    // True when write() would accept the text; checked before anything is written.
    std::function<bool(const std::string& text)> accepts;

    // An integer field; `afterWrite` persists it (progress fields save to the store).
    static StateField integer(std::string name, StateKind kind, int& value, std::function<void()> afterWrite = {});
    static StateField real(std::string name, StateKind kind, float& value, std::function<void()> afterWrite = {});
    static StateField boolean(std::string name, StateKind kind, bool& value, std::function<void()> afterWrite = {});
    // A value its holder keeps elsewhere: `read` gives it, `write` takes a parsed one.
    static StateField integer(std::string name, StateKind kind, std::function<int()> read, std::function<void(int)> write);
    static StateField boolean(std::string name, StateKind kind, std::function<bool()> read, std::function<void(bool)> write);
    static StateField text(std::string name, StateKind kind, std::string& value, std::function<void()> afterWrite = {});
};

class StateRegistry {
public:
    void add(StateField field);
    const StateField* find(const std::string& name) const;
    const std::vector<StateField>& fields() const { return fields_; }
    nlohmann::json dump() const;

    // Strict number parsing for values typed on a command line.
    static bool parseInt(const std::string& text, int& out);
    static bool parseFloat(const std::string& text, float& out);
    static bool parseBool(const std::string& text, bool& out);

private:
    std::vector<StateField> fields_;
};
