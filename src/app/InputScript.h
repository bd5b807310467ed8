#pragma once
// Timed actions for a scripted run (--input FILE), one per line:
//   AT tap X Y | AT tap-tag TAG | AT press NAME | AT down X Y | AT up
//   AT type FIELD TEXT   (the entry field named FIELD now holds TEXT: the rest of
//                         the line, its words joined by one space; none empties it)
// AT is seconds since the run began; X Y are world units. '#' starts a comment.
#include <optional>
#include <string>
#include <vector>

struct InputAction {
    enum class Kind { Tap, TapTag, Press, Down, Up, Type } kind = Kind::Tap;
    double at = 0;
    float x = 0, y = 0;
    std::string name;  // the tag, button or field name
    std::string text;  // what a field is given
};

// A script longer than this is not a hand-written or generated run of the game.
inline constexpr std::size_t kMaxInputScriptBytes = 1 << 20;

std::optional<std::vector<InputAction>> parseInputScript(const std::string& text, std::string& error);
// Reads a regular file of at most kMaxInputScriptBytes: a folder, a device
// (/dev/zero) or a pipe is refused before it is read.
std::optional<std::vector<InputAction>> loadInputScript(const std::string& path, std::string& error);
