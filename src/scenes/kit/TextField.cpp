#include "scenes/kit/TextField.h"
#include "content/Palette.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// One field at a time has the keyboard.
kv::Ref<TextField> g_focused;
}  // namespace

void TextField::focus() { g_focused = ref<TextField>(); }

void TextField::release() {
    if (focused()) g_focused.reset();
}

bool TextField::focused() const { return g_focused.get() == this; }

void TextField::onDisable() { release(); }

void TextField::eraseLastCharacter(std::string& text) {
    // Continuation bytes look like 10xxxxxx: step back over them to the lead byte.
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}

void TextField::applyTyping() {
    kv::Text* v = value.get();
    const kv::KeyboardState& keys = runtime().keyboard();
    for (int i = 0; i < keys.backspaces; ++i) eraseLastCharacter(v->text);
    for (char c : keys.typed) {
        if (static_cast<unsigned char>(c) < 0x20) continue;  // no control characters in a field
        if (v->characterCount() >= static_cast<int>(kMaxLength) && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            break;
        v->text.push_back(c);
    }
    if (keys.enter) g_focused.reset();
}

void TextField::update() {
    kv::Text* v = value.get();
    if (!v) return;
    if (focused()) applyTyping();
    const bool empty = v->text.empty();
    if (kv::Text* p = placeholder.get()) p->object().setActive(empty && !focused());
    if (kv::Text* m = mask.get()) {
        v->color.a = 0;  // the value itself is never drawn
        m->text.assign(static_cast<std::size_t>(v->characterCount()), '*');
    }
    if (kv::Image* f = frame.get()) f->rimColor = focused() ? Palette::primary : Palette::panelRim;
}
