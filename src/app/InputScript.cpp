/*
 * Turns the text of a script into a list of actions ordered by time. Each line loses its comment,
 * is split at white space and is checked against the word count its verb needs. The first bad line
 * ends the parse with its number in the error, and no partial list is returned. Loading adds a
 * bounded read in front and puts the path before a parse error.
 */
#include "app/InputScript.h"
#include <algorithm>
#include <sstream>
#include "platform/core/BoundedFile.h"
#include "state/StateRegistry.h"

std::optional<std::vector<InputAction>> parseInputScript(const std::string& text, std::string& error) {
    std::vector<InputAction> actions;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The cut comes before the split, so a '#' inside the text of a type action also ends that
        // line.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        InputAction a;
        float at;
        if (!StateRegistry::parseFloat(w[0], at) || at < 0) return fail("not a time: " + w[0]);
        a.at = at;
        if (w.size() < 2) return fail("missing action");
        const std::string& verb = w[1];
        // Demands exactly four words, so a trailing extra word is refused like a missing
        // coordinate.
        auto point = [&]() {
            return w.size() == 4 && StateRegistry::parseFloat(w[2], a.x) && StateRegistry::parseFloat(w[3], a.y);
        };
        if (verb == "tap") {
            a.kind = InputAction::Kind::Tap;
            if (!point()) return fail("expected: AT tap X Y");
        } else if (verb == "down") {
            a.kind = InputAction::Kind::Down;
            if (!point()) return fail("expected: AT down X Y");
        } else if (verb == "up") {
            a.kind = InputAction::Kind::Up;
            if (w.size() != 2) return fail("expected: AT up");
        } else if (verb == "tap-tag" || verb == "press") {
            a.kind = verb == "press" ? InputAction::Kind::Press : InputAction::Kind::TapTag;
            if (w.size() != 3) return fail("expected: AT " + verb + " NAME");
            a.name = w[2];
        } else if (verb == "type") {
            a.kind = InputAction::Kind::Type;
            if (w.size() < 3) return fail("expected: AT type FIELD TEXT");
            a.name = w[2];
            // Words from the fourth on are joined again, so runs of spaces shrink to one; with no
            // fourth word the text stays empty.
            for (std::size_t i = 3; i < w.size(); ++i) a.text += (i > 3 ? " " : "") + w[i];
        } else {
            return fail("unknown action " + verb);
        }
        actions.push_back(a);
    }
    // Stable, so actions with equal times keep their order in the script: a down and an up both at
    // 2 still run in that order.
    std::stable_sort(actions.begin(), actions.end(), [](auto& l, auto& r) { return l.at < r.at; });
    return actions;
}

std::optional<std::vector<InputAction>> loadInputScript(const std::string& path, std::string& error) {
    std::string text;
    if (!kv::readBoundedFile(path, kMaxInputScriptBytes, text, error)) {
        error = "cannot read input file " + path + ": " + error;
        return std::nullopt;
    }
    auto r = parseInputScript(text, error);
    if (!r) error = path + ": " + error;
    return r;
}
