/*
 * Carries what was typed in the page's boxes into the game's fields, then describes those fields
 * back to the page. Both directions identify a field by its object name, which also selects its
 * row in kKinds. Queued page events are applied first, so the list built afterwards already shows
 * their effect on text and focus. That list crosses to the page as JSON, and only when it differs
 * from the last one sent.
 */
#include <emscripten.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>
#include "app/PageKeyboard.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/kit/TextField.h"

namespace PageKeyboard {

namespace {

// What kind of box each field gets (the phone's keyboard and the browser's autofill
// follow it), and what Enter does there: the next field, or the button that sends.
struct Kind {
    std::string_view field;
    std::string_view type, autocomplete, enterHint;
    // The page receives `next` with the field, while `submit` stays here: exchange presses that
    // button on an enter event. Empty means there is none.
    std::string_view next, submit;
};
constexpr Kind kKinds[] = {
    {"emailInput", "email", "username", "next", "passwordInput", ""},
    {"passwordInput", "password", "current-password", "go", "", "LoginButton"},
    {"nameInput", "text", "nickname", "done", "", "SubmitNicknameButton"},
    {"socialServerInput", "url", "url", "go", "", "logInButton"},
};
const Kind kPlain{"", "text", "off", "done", "", ""};

const Kind& kindOf(std::string_view name) {
    for (const Kind& k : kKinds)
        if (k.field == name) return k;
    return kPlain;
}

// Takes the first active field of that name, so a hidden one sharing the name is passed over. Null
// when none is showing.
TextField* shownField(kv::Runtime& rt, std::string_view name) {
    for (TextField* f : rt.findComponents<TextField>())
        if (f->object().name == name && f->isActiveAndEnabled()) return f;
    return nullptr;
}

// Returns after the first match, so one Enter presses one button at most; a button that is not
// interactable is left alone.
void pressShown(kv::Runtime& rt, std::string_view name) {
    for (kv::Button* b : rt.findComponents<kv::Button>())
        if (b->object().name == name && b->isInteractable()) {
            b->press();
            return;
        }
}

// The page's typing since the last frame: [{field, value}|{field, focus}|{field, enter}|{field, left}].
nlohmann::json taken() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var k = Module.korvalisKeyboard;
        var s = k ? k.take() : '';
        return s ? allocateUTF8(s) : 0;
    }));
    // Zero stands for no keyboard object or nothing queued. Otherwise allocateUTF8 has put the
    // text on the heap, and it must be freed here once parsed.
    if (!text) return nlohmann::json::array();
    // With exceptions off, malformed JSON gives a discarded value, which is not an array and so
    // ends as an empty list.
    nlohmann::json events = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    return events.is_array() ? events : nlohmann::json::array();
}

// The field's text as the game would take it typed: no control characters, at most its length.
std::string fitted(const std::string& typed) {
    std::string out;
    std::size_t characters = 0;
    for (char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        const bool lead = (byte & 0xC0) != 0x80;
        // UTF-8 continuation bytes look like 10xxxxxx and do not count: "é" is C3 A9, where C3
        // adds one character and A9 none. Stopping only at a lead byte keeps the last accepted
        // character whole.
        if (lead && characters == TextField::kMaxLength) break;
        characters += lead;
        out.push_back(c);
    }
    return out;
}

}  // namespace

void exchange(kv::Runtime& rt) {
    for (const auto& e : taken()) {
        if (!e.is_object() || !e.contains("field") || !e["field"].is_string()) continue;
        TextField* field = shownField(rt, e["field"].get<std::string>());
        // The field may have been hidden since the page queued the event.
        if (!field) continue;
        // A string value is tested first, so an event that carries one is handled as typing
        // whatever else it holds.
        if (e.contains("value") && e["value"].is_string()) {
            if (kv::Text* v = field->value.get()) v->text = fitted(e["value"].get<std::string>());
            if (!field->focused()) field->focus();
        } else if (e.contains("focus")) {
            field->focus();
        } else if (e.contains("left")) {
            field->release();
        } else if (e.contains("enter")) {
            field->release();
            const Kind& kind = kindOf(field->object().name);
            // Enter in emailInput has no submit button, so here it only releases the field.
            if (!kind.submit.empty()) pressShown(rt, kind.submit);
        }
    }

    nlohmann::json fields = nlohmann::json::array();
    for (TextField* f : rt.findComponents<TextField>()) {
        if (!f->isActiveAndEnabled() || !f->value.get()) continue;
        auto frame = kv::UiLayout::frameOf(f->object());
        if (!frame) continue;
        // Canvas units (origin at the centre, y up) to fractions of the portrait picture (y down).
        const kv::Vec2 a = frame->toCanvas.apply(frame->min), b = frame->toCanvas.apply(frame->max);
        // With W the reference width, x = -W/2 gives 0, the centre 0.5 and x = W/2 gives 1; for y
        // the top edge gives 0.
        auto fx = [](float x) { return (x + kv::UiLayout::kReferenceWidth / 2) / kv::UiLayout::kReferenceWidth; };
        auto fy = [](float y) { return (kv::UiLayout::kReferenceHeight / 2 - y) / kv::UiLayout::kReferenceHeight; };
        const Kind& kind = kindOf(f->object().name);
        // Flipping y makes the lower corner the larger fraction, so min and max below put the
        // edges in order.
        fields.push_back({{"field", f->object().name},
                          {"type", kind.type},
                          {"autocomplete", kind.autocomplete},
                          {"enterHint", kind.enterHint},
                          {"next", kind.next},
                          {"text", f->value.get()->text},
                          {"focused", f->focused()},
                          {"left", std::min(fx(a.x), fx(b.x))},
                          {"top", std::min(fy(a.y), fy(b.y))},
                          {"right", std::max(fx(a.x), fx(b.x))},
                          {"bottom", std::max(fy(a.y), fy(b.y))}});
    }
    // Starts empty while a dump is at least "[]", so the first call sends even an empty list.
    static std::string last;
    // The replace handler substitutes invalid UTF-8 in a text, where the default one would throw.
    std::string now = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (now == last) return;
    last = now;
    EM_ASM({ if (Module.korvalisKeyboard) Module.korvalisKeyboard.show(UTF8ToString($0)); }, now.c_str());
}

}  // namespace PageKeyboard
